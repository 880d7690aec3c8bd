// The main window's part in the desktop: files dropped on it (on the editor too, by a real drag
// under X), and the print commands.
#include <gtest/gtest.h>
#include <unistd.h>
#include <wx/dataobj.h>
#include <wx/dnd.h>
#include <wx/frame.h>
#include <wx/panel.h>
#include <wx/stopwatch.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <thread>

#include "ShownWindow.h"
#include "WindowFixture.h"
#include "text/Cp932Codec.h"
#include "res/StringTable.h"
#include "res/resource.h"
#include "tests/support/TestFiles.h"
#include "ui/pane/JspHtmlView.h"
#include "ui/frame/PaneFileDrops.h"
#include "ui/print/PrintCommands.h"

namespace fs = std::filesystem;

namespace velmora::test {
namespace {

wxArrayString Files(std::initializer_list<std::string> paths) {
  wxArrayString files;
  for (const std::string& path : paths) files.Add(wxString::FromUTF8(path));
  return files;
}

using velmora::test::Shell;

class DesktopWindowTest : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    ui::ForwardFileDropsOnEditor(Editor(), frame);
    ui::ForwardFileDropsOnPane(frame->GetPreviewPane(), frame);
    ui::BindPrintCommands(*frame);
  }
  wxString Title() const { return frame->GetTitle(); }
  static std::string Text(unsigned id) { return std::string(res::LoadString(id)); }
};

TEST_F(DesktopWindowTest, DroppedFilesOpenInTurnWithTheSavePromptsBetween) {
  const std::string first = WriteFile("first.jsp", "one");
  const std::string second = WriteFile("second.jsp", "two");
  const std::string third = WriteFile("third.jsp", "three");
  Type("changed");
  ASSERT_TRUE(Page()->IsModified());

  // Cancel keeps the page for the first file; the second asks again, and No drops the changes;
  // the third opens without a prompt.
  dialogs.ThenReturn(wxID_CANCEL);
  dialogs.ThenReturn(wxID_NO);
  ui::SendDroppedFiles(frame, Files({first, second}));
  EXPECT_EQ(Title(), "second.jsp - Velmora");
  ASSERT_EQ(dialogs.records.size(), 2u);
  for (const auto& record : dialogs.records) EXPECT_EQ(record.kind, "message");

  // On the preview pane as on the editor.
  wxDropTarget* target = frame->GetPreviewPane()->GetDropTarget();
  ASSERT_NE(target, nullptr);
  static_cast<wxFileDropTarget*>(target)->OnDropFiles(0, 0, Files({third}));
  EXPECT_EQ(Title(), "third.jsp - Velmora");
  EXPECT_EQ(PageBytes(Editor()), "three");
  EXPECT_EQ(dialogs.records.size(), 2u);
}

// Starts a real drag of `files` from a window of its own when the mouse goes down there.
class FileDragSource : public wxFrame {
 public:
  explicit FileDragSource(const wxArrayString& files) : wxFrame(nullptr, wxID_ANY, "drag source"), m_files(files) {
    auto* panel = new wxPanel(this);
    panel->Bind(wxEVT_LEFT_DOWN, [this](wxMouseEvent&) {
      wxFileDataObject data;
      for (const wxString& file : m_files) data.AddFile(file);
      wxDropSource source(data, this);
      result = source.DoDragDrop(wxDrag_CopyOnly);
      done = true;
    });
    SetSize(200, 200);
    Move(900, 500);
  }
  bool done = false;
  wxDragResult result = wxDragNone;

 private:
  wxArrayString m_files;
};

TEST_F(DesktopWindowTest, AFileDraggedOntoTheEditorOpens) {
  if (Shell("command -v xdotool").empty()) GTEST_SKIP() << "xdotool is not installed";
  const std::string page = WriteFile("dragged.jsp", "dragged page");
  auto* source = new FileDragSource(Files({page}));
  source->Show();
  ASSERT_TRUE(WaitUntilShown(source));
  // The window manager moves it in an event of its own.
  frame->Move(0, 0);
  ASSERT_TRUE(RunUntil([&] { return frame->GetPosition() == wxPoint(0, 0); }, 5000));
  const wxPoint from = source->GetScreenPosition() + wxPoint(100, 100);
  const wxPoint to = Editor()->GetScreenPosition() + wxPoint(100, 100);
  const std::string script = "(xdotool mousemove " + std::to_string(from.x) + " " + std::to_string(from.y) +
                             " sleep 0.3 mousedown 1 sleep 0.3 mousemove " + std::to_string(from.x - 40) + " " +
                             std::to_string(from.y) + " sleep 0.3 mousemove " + std::to_string(to.x + 20) + " " +
                             std::to_string(to.y) + " sleep 0.3 mousemove " + std::to_string(to.x) + " " +
                             std::to_string(to.y) + " sleep 0.5 mouseup 1) >/dev/null 2>&1 &";
  std::system(script.c_str());
  wxStopWatch clock;
  while (Title() != "dragged.jsp - Velmora" && clock.Time() < 15000) {
    Pump();
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  EXPECT_EQ(Title(), "dragged.jsp - Velmora");
  EXPECT_EQ(PageBytes(Editor()), "dragged page");
  source->Destroy();
  Pump();
}

TEST_F(DesktopWindowTest, ThePrintCommandAsksThePrintDialogFirst) {
  Type("never printed");
  dialogs.ThenReturn(wxID_CANCEL);
  SendCommand(ID_FILE_PRINT);
  ASSERT_EQ(dialogs.records.size(), 1u);
  EXPECT_EQ(dialogs.records[0].kind, "other");  // the system's print dialog, cancelled
}

TEST_F(DesktopWindowTest, PrintDirectPrintsTheEditorTextAtOnce) {
  // Not in the scratch folder: that one is private, and the print filters run as another user.
  const fs::path dir = fs::temp_directory_path() / ("velmora-window-cups-" + std::to_string(getpid()));
  const std::string queue = "VelmoraWin" + std::to_string(getpid());
  const std::string script = std::string(VELMORA_TEST_DATA_DIR) + "/../cups/pdf-printer.sh";
  const std::string started = Shell(script + " start " + dir.string() + " " + queue + " 2>&1");
  const std::size_t at = started.rfind("CUPS_SERVER=");
  if (at == std::string::npos) GTEST_SKIP() << started;
  std::string server = started.substr(at + 12);
  server.erase(server.find_last_not_of('\n') + 1);
  setenv("CUPS_SERVER", server.c_str(), 1);

  Editor()->SetPageBytes(cp932::EncodeCp932("直接印刷 direct").bytes);
  dialogs.ThenReturn(wxID_NONE);  // the print operation's own modal run, with no dialog shown
  SendCommand(ID_FILE_PRINT_DIRECT);
  std::string text;
  for (int i = 0; i < 600 && text.empty(); ++i) {
    for (const auto& entry : fs::directory_iterator(dir / "out"))
      if (entry.path().extension() == ".pdf" && Shell("lpstat -o").empty())
        text = Shell("pdftotext '" + entry.path().string() + "' -");
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  EXPECT_EQ(std::system((script + " stop " + dir.string() + " " + queue).c_str()), 0) << "the print server did not end";
  fs::remove_all(dir);
  EXPECT_NE(text.find("直接印刷 direct"), std::string::npos) << text;
  EXPECT_NE(text.find("無題"), std::string::npos) << text;
  for (const auto& record : dialogs.records) EXPECT_NE(record.kind, "message") << record.message.utf8_string();
}

}  // namespace
}  // namespace velmora::test
