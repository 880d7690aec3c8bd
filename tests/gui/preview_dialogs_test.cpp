// The options and version dialogs as they run: what the check box shows for each stored value,
// what OK and Cancel write to the profile.
#include <gtest/gtest.h>
#include <wx/checkbox.h>
#include <wx/stattext.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <ostream>
#include <string>

#include "res/resource.h"
#include "settings/ProfileSettings.h"
#include "ui/dialogs/OptionDlg.h"
#include "tests/support/ScratchFolder.h"
#include "ui/dialogs/VersionDlg.h"

namespace {

// Each test runs a real modal dialog against a profile in a scratch config folder, then compares
// the dialog's result with what the profile holds. RunModal queues the simulated user's actions
// before it enters the modal loop, and Box and Press carry them out on the live controls. The
// option cases feed a stored value in and follow it through the check box to the value OK writes.
// kMissing marks an absent entry and differs from every stored value used here, -1 included.
constexpr int kMissing = -12345;

// A fresh profile of its own for each test.
class DialogTest : public testing::Test {
 protected:
  void SetUp() override { SetRegistryKey("Trellan"); }

  static int StoredOption() { return GetProfileIntById(IDS_SETTING, IDS_USE_GIF_EMOJI, kMissing); }

  // Shows the dialog modally and, once it is up, lets `user` act on it.
  static int RunModal(wxDialog& dialog, const std::function<void(wxDialog&)>& user) {
    // Queued, not called: the action presses a button that ends the modal loop, so that loop must
    // already be running. ShowModal blocks until then, which keeps the captured reference valid.
    dialog.CallAfter([&dialog, user] { user(dialog); });
    return dialog.ShowModal();
  }

  static wxCheckBox* Box(wxDialog& dialog) { return dynamic_cast<wxCheckBox*>(dialog.FindWindow(IDC_USE_GIF_EMOJI)); }

  // The event is processed synchronously, so the button's handlers have run by the time this
  // returns.
  static void Press(wxDialog& dialog, int id) {
    wxCommandEvent click(wxEVT_BUTTON, id);
    click.SetEventObject(dialog.FindWindow(id));
    dialog.FindWindow(id)->GetEventHandler()->ProcessEvent(click);
  }

  ScratchFolder m_config;
  // Must follow m_config, whose path it reads. Both are constructed before SetUp runs.
  ScopedEnvironment m_configHome{"XDG_CONFIG_HOME", m_config.GetPath().c_str()};
};

struct OptionCase {
  const char* name;
  int stored;  // kMissing: a fresh profile
  bool shownTicked;
  enum { Leave, Toggle } action;
  int written;
};

void PrintTo(const OptionCase& c, std::ostream* os) { *os << c.name; }

class OptionDialogTest : public DialogTest, public testing::WithParamInterface<OptionCase> {};

TEST_P(OptionDialogTest, ShowsTheStoredOptionAndOkWritesTheBox) {
  const OptionCase& c = GetParam();
  if (c.stored != kMissing) SetUseGifEmoji(c.stored);
  COptionDlg dialog;
  // Still 0 before the dialog is shown, even when 1 or 2 is stored.
  EXPECT_EQ(dialog.m_bUseGifEmoji, 0);
  bool shown = false;
  const int result = RunModal(dialog, [&](wxDialog& d) {
    // Read before the toggle and before OK, so it reflects the stored value alone.
    shown = Box(d)->GetValue();
    if (c.action == OptionCase::Toggle) Box(d)->SetValue(!Box(d)->GetValue());
    Press(d, wxID_OK);
  });
  EXPECT_EQ(result, wxID_OK);
  EXPECT_EQ(shown, c.shownTicked);
  EXPECT_EQ(dialog.m_bUseGifEmoji, c.written);
  // A stored 2 left alone shows ticked and comes back as 1; a stored 7 shows clear and comes back
  // as 0.
  EXPECT_EQ(StoredOption(), c.written);
}

INSTANTIATE_TEST_SUITE_P(
    Values, OptionDialogTest,
    testing::Values(OptionCase{"FreshProfileShowsTicked", kMissing, true, OptionCase::Leave, 1},
                    OptionCase{"ClearTickedOn", 0, false, OptionCase::Toggle, 1},
                    OptionCase{"TickedClearedOff", 1, true, OptionCase::Toggle, 0},
                    OptionCase{"UnchangedIsWrittenAgain", 0, false, OptionCase::Leave, 0},
                    // Two is passed to the box as it is; a two-state box shows it ticked.
                    OptionCase{"TwoShowsTicked", 2, true, OptionCase::Leave, 1},
                    OptionCase{"OutOfRangeShowsClearAndTurnsPicturesOff", 7, false, OptionCase::Leave, 0},
                    OptionCase{"NegativeShowsClear", -1, false, OptionCase::Leave, 0}),
    [](const testing::TestParamInfo<OptionCase>& info) { return std::string(info.param.name); });

TEST_F(DialogTest, CancelAndCloseWriteNothing) {
  SetUseGifEmoji(1);
  for (const bool viaCloseBox : {false, true}) {
    COptionDlg dialog;
    const int result = RunModal(dialog, [&](wxDialog& d) {
      // Differs from the stored 1, so a write on either way out would show up as 0.
      Box(d)->SetValue(false);
      if (viaCloseBox) {
        d.Close();
      } else {
        Press(d, wxID_CANCEL);
      }
    });
    EXPECT_EQ(result, wxID_CANCEL);
    EXPECT_EQ(StoredOption(), 1);
  }
}

TEST_F(DialogTest, VersionDialogHasNoParentAndEndsWithOk) {
  CVersionDlg dialog;
  EXPECT_EQ(dialog.GetParent(), nullptr);
  bool namesTheVersion = false;
  const int result = RunModal(dialog, [&](wxDialog& d) {
    // Looks at direct children only; |= keeps a match when later labels differ.
    for (wxWindow* child : d.GetChildren())
      if (auto* text = dynamic_cast<wxStaticText*>(child)) namesTheVersion |= text->GetLabel() == "Velmora Version 1.20";
    Press(d, wxID_OK);
  });
  EXPECT_EQ(result, wxID_OK);
  EXPECT_TRUE(namesTheVersion);
}

}  // namespace
