// main() of the GUI tests: starts wx (which needs a display), runs every test, shuts wx down.
// The tests run on the main thread with no main loop running; a test that needs events
// processed runs them itself (wxYield, a modal dialog, a local wxEventLoop).
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/init.h>

#include <cstdio>

#include "TestDesktop.h"
#include "ui/dialogs/InFront.h"
#include "ui/fonts/FontRendering.h"
#include "ui/pane/JspHtmlView.h"

namespace {

// A failed wx assertion fails the running test instead of opening a dialog that waits forever.
void FailOnAssert(const wxString& file, int line, const wxString& function, const wxString& condition,
                  const wxString& message) {
  ADD_FAILURE_AT(file.utf8_str().data(), line)
      << "wx assertion failed in " << function.utf8_str() << ": " << condition.utf8_str() << " "
      << message.utf8_str();
}

class GuiTestApp : public wxApp {
 public:
  // The command line belongs to GoogleTest.
  bool OnInit() override { return true; }
};

}  // namespace

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  // Listing the tests (done at build time, perhaps without a display) needs no toolkit.
  if (GTEST_FLAG_GET(list_tests)) return RUN_ALL_TESTS();

  // No program of the machine's desktop is ever started, and no file of its user is touched.
  if (!velmora::test::TestDesktop::SetUp()) {
    std::fprintf(stderr, "cannot make the tests' own desktop\n");
    velmora::test::TestDesktop::TearDown();
    return 1;
  }
  wxSetAssertHandler(FailOnAssert);
  // Text is drawn as the program draws it.
  velmora::ui::UseProgramFontConfiguration();
  CJspHtmlView::PrepareProcessEnvironment();
  wxApp::SetInstance(new GuiTestApp);
  if (!wxEntryStart(argc, argv)) {
    std::fprintf(stderr, "cannot start wx on the tests' display\n");
    velmora::test::TestDesktop::TearDown();
    return 1;
  }
  velmora::ui::UseHintStyleThatKeepsUnderscores();
  velmora::ui::BringOwnedWindowsToFront();
  int result = 1;
  if (wxTheApp->CallOnInit()) {
    result = RUN_ALL_TESTS();
    wxTheApp->OnExit();
  }
  wxEntryCleanup();
  if (!velmora::test::TestDesktop::TearDown()) result = 1;
  return result;
}
