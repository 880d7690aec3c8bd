/*
 * Gives each test a real main window over scratch folders and drives it with synthetic events
 * instead of a mouse and keyboard. SetUp creates the manager, its template, the frame and the
 * first page in that order, and TearDown takes them apart from the frame down. Modal dialogs are
 * caught by the script, which records them and takes the next queued answer, so a test queues its
 * answers before it sends the command that opens the dialogs.
 */
#include "WindowFixture.h"

#include <wx/filedlg.h>
#include <wx/msgdlg.h>
#include <wx/utils.h>
#include <wx/app.h>
#include <wx/evtloop.h>
#include <wx/stopwatch.h>
#include <wx/timer.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "ShownWindow.h"
#include "res/CommandIds.h"
#include "settings/ProfileSettings.h"
#include "ui/document/PageFileDialog.h"

namespace velmora::test {

void DialogScript::ThenReturn(int id) {
  Then([id](wxDialog*) { return id; });
}

// Any other kind of dialog that comes in this place is cancelled, and the path goes unused.
void DialogScript::ThenChooseFile(const wxString& path) {
  Then([path](wxDialog* dialog) {
    auto* file = dynamic_cast<ui::PageFileDialog*>(dialog);
    if (!file) return static_cast<int>(wxID_CANCEL);
    file->SetAnswer(path);
    return static_cast<int>(wxID_OK);
  });
}

// wx calls this before it shows a modal dialog. A result other than wxID_NONE becomes the result
// of ShowModal and the dialog never appears, so an answer must not return wxID_NONE.
int DialogScript::Enter(wxDialog* dialog) {
  DialogRecord record;
  if (auto* message = dynamic_cast<wxMessageDialog*>(dialog)) {
    record.kind = "message";
    record.title = message->GetTitle();
    record.message = message->GetMessage();
    record.style = message->GetMessageDialogStyle();
  } else if (auto* file = dynamic_cast<ui::PageFileDialog*>(dialog)) {
    record.kind = "file";
    record.title = file->GetRequestedTitle();
    record.message = file->GetProposedName();
    record.directory = file->GetProposedDirectory();
    record.wildcard = file->GetWildcard();
    record.filterIndex = file->GetFilterIndex();
    record.style = file->GetWindowStyle();
  } else {
    record.kind = "other";
    record.title = dialog->GetTitle();
  }
  // Recorded before an answer is looked for, so an unexpected dialog is in the records too.
  records.push_back(record);
  if (m_answers.empty()) {
    ADD_FAILURE() << "unexpected dialog: " << record.title.utf8_string() << " / " << record.message.utf8_string();
    return wxID_CANCEL;
  }
  Answer answer = std::move(m_answers.front());
  // Taken off the queue before it runs, so a dialog opened from inside the answer gets the next
  // one.
  m_answers.pop_front();
  return answer(dialog);
}

void WindowTest::SetUp() {
  char pattern[] = "/tmp/velmora-gui-XXXXXX";
  m_scratch = mkdtemp(pattern);
  const std::string config = m_scratch + "/config";
  const std::string cache = m_scratch + "/cache";
  std::filesystem::create_directories(config);
  std::filesystem::create_directories(cache);
  // Set before the frame exists, so what reads these variables from here on finds this test's
  // empty folders.
  setenv("XDG_CONFIG_HOME", config.c_str(), 1);
  setenv("XDG_CACHE_HOME", cache.c_str(), 1);
  SetRegistryKey("Trellan");

  manager = new ui::PageDocManager;
  ui::CreatePageTemplate(*manager);
  frame = new CMainFrame;
  ASSERT_TRUE(frame->Create(manager));
  ASSERT_NE(manager->CreateFirstPage(frame->GetEditorPlace()), nullptr);
  frame->Show();
  ASSERT_TRUE(WaitUntilShown(frame));
  Pump();
}

void WindowTest::TearDown() {
  if (frame) {
    // The page may be missing, as TearDown also runs after a failed assertion in SetUp. Without
    // the modified mark, closing has no changes to ask about.
    if (Page()) Page()->Modify(false);
    frame->Close(true);
    // wx deletes a closed top-level window later, at idle time; this lets it happen while the
    // manager still exists.
    Pump();
  }
  delete manager;
  manager = nullptr;
  EXPECT_TRUE(dialogs.AllAnswered()) << "a scripted dialog never came";
  std::error_code ignored;
  std::filesystem::remove_all(m_scratch, ignored);
}

// The stream closes on return, so the caller gets a path whose bytes are already written; an
// existing file of that name is replaced.
std::string WindowTest::WriteFile(const std::string& name, std::string_view bytes) {
  const std::string path = m_scratch + "/" + name;
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return path;
}

std::string WindowTest::ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

void WindowTest::SendCommand(unsigned command) {
  wxCommandEvent event(wxEVT_MENU, res::CommandToWxId(command));
  event.SetEventObject(frame);
  frame->GetEventHandler()->ProcessEvent(event);
}

bool WindowTest::IsEnabled(unsigned command) {
  wxUpdateUIEvent event(res::CommandToWxId(command));
  event.SetEventObject(frame);
  frame->GetEventHandler()->ProcessEvent(event);
  // An update handler that says nothing about enabling, or no handler at all, counts as enabled;
  // IsChecked needs an explicit check.
  return !event.GetSetEnabled() || event.GetEnabled();
}

bool WindowTest::IsChecked(unsigned command) {
  wxUpdateUIEvent event(res::CommandToWxId(command));
  event.SetEventObject(frame);
  frame->GetEventHandler()->ProcessEvent(event);
  return event.GetSetChecked() && event.GetChecked();
}

void WindowTest::Pump() {
  // A handler may queue further events, so one round could leave some of them waiting.
  for (int i = 0; i < 5; ++i) {
    wxYield();
    wxTheApp->ProcessPendingEvents();
    wxTheApp->ProcessIdle();
  }
}

void WindowTest::Type(const wxString& text) {
  // As the keyboard does: a key-down event for every key, then a character event for each
  // character that is not a key of its own (the line break is).
  for (wxUniChar c : text) {
    wxKeyEvent down(wxEVT_KEY_DOWN);
    down.SetEventObject(Editor());
    const int code = static_cast<int>(c.GetValue());
    // Letters carry the upper-case key code: 'a' gives key code 65 with character 97. A character
    // from 128 up, such as U+3042, has no key code and travels in m_uniChar alone.
    down.m_keyCode = c == '\n' ? static_cast<int>(WXK_RETURN) : (code < 128 ? static_cast<int>(wxToupper(code)) : static_cast<int>(WXK_NONE));
    down.m_uniChar = c == '\n' ? static_cast<wxChar>(WXK_RETURN) : static_cast<wxChar>(code);
    Editor()->GetEventHandler()->ProcessEvent(down);
    if (c == '\n') continue;
    wxKeyEvent character(wxEVT_CHAR);
    character.SetEventObject(Editor());
    character.m_keyCode = c.GetValue() < 128 ? static_cast<int>(c.GetValue()) : WXK_NONE;
    character.m_uniChar = c.GetValue();
    Editor()->GetEventHandler()->ProcessEvent(character);
  }
}

// Polls every 5 ms from a timer inside the loop, so `done` is called many times and should change
// nothing.
bool RunUntil(const std::function<bool()>& done, int timeoutMs) {
  wxEventLoop loop;
  wxStopWatch watch;
  wxTimer poll;
  poll.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
    if (done() || watch.Time() > timeoutMs) loop.Exit();
  });
  poll.Start(5);
  loop.Run();
  // Asked once more, because the loop ends the same way on success and on timeout.
  return done();
}

std::string PageBytes(ui::PageEditor* editor) { return editor->EncodePage().bytes; }

}  // namespace velmora::test
