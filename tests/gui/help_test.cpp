// The help command against the tests' own desktop: help.html goes to the web browser even where
// a text editor owns HTML files, and without a browser to a window of the program's own.
#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/webview.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "TestDesktop.h"
#include "WindowFixture.h"
#include "platform/ExecutablePath.h"
#include "res/resource.h"
#include "tests/support/TestFiles.h"

namespace fs = std::filesystem;

namespace velmora::test {
namespace {

bool IsHelpPage(const std::string& target) {
  const std::string page = GetModuleDirectory() + "help.html";
  return target == page || target == "file://" + page;
}

// The program's own help windows on show.
std::vector<wxFrame*> HelpWindows() {
  std::vector<wxFrame*> windows;
  for (wxWindow* window : wxTopLevelWindows)
    if (auto* frame = dynamic_cast<wxFrame*>(window);
        frame && frame->GetName() == "velmora-help" && frame->IsShown() && !frame->IsBeingDeleted())
      windows.push_back(frame);
  return windows;
}

wxWebView* ViewOf(wxFrame* window) {
  for (wxWindow* child : window->GetChildren())
    if (auto* view = dynamic_cast<wxWebView*>(child)) return view;
  return nullptr;
}

TEST_F(WindowTest, HelpGoesToTheWebBrowserEvenWhereATextEditorOwnsHtmlFiles) {
  ASSERT_TRUE(TestDesktop::PreferEditorForHtml());
  // From elsewhere: the page beside the program is meant, whatever the current directory.
  const fs::path oldDirectory = fs::current_path();
  fs::current_path(Scratch());
  SendCommand(ID_HELP_HTML);
  fs::current_path(oldDirectory);
  ASSERT_TRUE(RunUntil([] { return !TestDesktop::Launches("browser").empty(); }, 10000));
  const std::vector<std::string> launched = TestDesktop::Launches("browser");
  ASSERT_EQ(launched.size(), 1u);
  EXPECT_TRUE(IsHelpPage(launched[0])) << launched[0];
  EXPECT_TRUE(TestDesktop::Launches("editor").empty());
  // The browser is the user's: the program's own font configuration (and its fonts) stay here.
  ASSERT_NE(std::getenv("FONTCONFIG_FILE"), nullptr) << "the program's configuration is in use";
  EXPECT_EQ(velmora::test::ReadAll(TestDesktop::Root() + "/launched/browser.fontconfig"), "\n");
  EXPECT_TRUE(HelpWindows().empty());
  EXPECT_TRUE(dialogs.records.empty());
}

TEST_F(WindowTest, WithoutABrowserHelpOpensInAWindowOfItsOwnThatClosesAlone) {
  ASSERT_TRUE(TestDesktop::RemoveBrowser());
  SendCommand(ID_HELP_HTML);
  ASSERT_EQ(HelpWindows().size(), 1u);
  wxFrame* help = HelpWindows()[0];
  wxWebView* view = ViewOf(help);
  ASSERT_NE(view, nullptr);
  ASSERT_TRUE(RunUntil([&] { return !view->IsBusy() && view->GetCurrentTitle() == wxString::FromUTF8("Velmora ヘルプ"); },
                       10000))
      << view->GetCurrentURL().utf8_string();
  EXPECT_TRUE(IsHelpPage(view->GetCurrentURL().utf8_string())) << view->GetCurrentURL().utf8_string();
  EXPECT_EQ(help->GetTitle(), wxString::FromUTF8("Velmora ﾍﾙﾌﾟ"));

  // A second help command brings the same window back.
  SendCommand(ID_HELP_HTML);
  Pump();
  ASSERT_EQ(HelpWindows().size(), 1u);
  EXPECT_EQ(HelpWindows()[0], help);

  help->Close();
  Pump();
  EXPECT_TRUE(HelpWindows().empty());
  EXPECT_TRUE(frame->IsShown());
  EXPECT_FALSE(frame->IsBeingDeleted());
  // Once closed, the command makes a new one.
  SendCommand(ID_HELP_HTML);
  EXPECT_EQ(HelpWindows().size(), 1u);
  EXPECT_TRUE(TestDesktop::Launches("browser").empty());
  EXPECT_TRUE(TestDesktop::Launches("editor").empty());
  EXPECT_TRUE(dialogs.records.empty());
}

}  // namespace
}  // namespace velmora::test
