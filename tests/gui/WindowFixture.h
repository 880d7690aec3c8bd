// A main window with its page, built as the application builds it, and a modal-dialog hook that
// records every dialog and answers it from a script.
#pragma once

#include <gtest/gtest.h>
#include <wx/dialog.h>
#include <wx/modalhook.h>
#include <wx/string.h>

#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "ui/frame/MainFrame.h"
#include "ui/document/OrvaneDoc.h"
#include "ui/document/OrvaneView.h"
#include "ui/document/PageDocManager.h"
#include "ui/document/PageTemplate.h"
#include "ui/document/PageEditor.h"

namespace velmora::test {

// What a dialog showed, and how it was answered.
struct DialogRecord {
  std::string kind;     // "message", "file", "other"
  wxString title;       // caption / dialog title
  wxString message;     // message text, or the proposed file name of a file dialog
  wxString wildcard;    // file dialogs
  int filterIndex = -1;
  long style = 0;
  wxString directory;
};

class DialogScript : public wxModalDialogHook {
 public:
  using Answer = std::function<int(wxDialog*)>;
  DialogScript() { Register(); }
  // The next dialog gets `answer`; a dialog with no answer left fails the test and is cancelled.
  void Then(Answer answer) { m_answers.push_back(std::move(answer)); }
  void ThenReturn(int id);
  // Answers a file dialog with `path` and OK.
  void ThenChooseFile(const wxString& path);
  std::vector<DialogRecord> records;
  bool AllAnswered() const { return m_answers.empty(); }

 protected:
  int Enter(wxDialog* dialog) override;
  void Exit(wxDialog*) override {}

 private:
  std::deque<Answer> m_answers;
};

class WindowTest : public testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // A scratch file with these bytes; its full path.
  std::string WriteFile(const std::string& name, std::string_view bytes);
  static std::string ReadFile(const std::string& path);
  std::string Scratch() const { return m_scratch; }

  ui::PageEditor* Editor() const { return frame->GetEditorPane(); }
  COrvaneDoc* Page() const { return manager->GetPage(); }
  COrvaneView* View() const { return dynamic_cast<COrvaneView*>(Page()->GetFirstView()); }
  // Sends a command to the frame as a menu choice does.
  void SendCommand(unsigned command);
  // Whether the command's update handler leaves it enabled; whether it checks its item.
  bool IsEnabled(unsigned command);
  bool IsChecked(unsigned command);
  // Lets pending events run.
  static void Pump();
  // Types text into the editor as the keyboard does (character events).
  void Type(const wxString& text);

  ui::PageDocManager* manager = nullptr;
  CMainFrame* frame = nullptr;
  DialogScript dialogs;

 private:
  std::string m_scratch;
};

// Runs the event loop until `done` holds or `timeoutMs` have passed; whether it holds.
bool RunUntil(const std::function<bool()>& done, int timeoutMs);

// The page's text in the editor encoded back to code page 932.
std::string PageBytes(ui::PageEditor* editor);

}  // namespace velmora::test
