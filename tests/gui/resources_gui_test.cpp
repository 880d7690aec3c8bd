// The resources built into wx objects: menu bar, accelerators, tool bar, icons, dialogs and the
// status bar, checked against their tables and driven with real key presses where it matters.
#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/frame.h>
#include <wx/panel.h>
#include <wx/settings.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>
#include <wx/uiaction.h>
#include <wx/time.h>
#include <wx/utils.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "KeyboardIndicators.h"
#include "ShownWindow.h"
#include "res/CommandIds.h"
#include "res/StringTable.h"
#include "res/UiResources.h"
#include "res/resource.h"
#include "ui/resources/ResourceUi.h"

namespace res = velmora::res;
namespace ui = velmora::ui;
using res::CommandToWxId;
using ui::FromUtf8;
using velmora::test::SetKeyboardIndicator;

namespace {

// Runs the event loop until `done` holds or the time is up.
bool WaitUntil(const std::function<bool()>& done, int timeoutMs = 3000) {
  // The condition is tested before the clock, so one that already holds returns at once. Yielding
  // handles pending events, without which nothing waited for could happen, and the short sleep
  // keeps the loop from spinning.
  const wxLongLong end = wxGetLocalTimeMillis() + timeoutMs;
  while (!done()) {
    if (wxGetLocalTimeMillis() > end) return false;
    wxYield();
    wxMilliSleep(10);
  }
  return true;
}

void Settle() {
  // Handles events for a fixed 200 ms with no condition to end it early. It serves to show that
  // something does not happen, such as a second command after the first.
  const wxLongLong end = wxGetLocalTimeMillis() + 200;
  while (wxGetLocalTimeMillis() < end) {
    wxYield();
    wxMilliSleep(10);
  }
}

// Shows a top-level window, waits for the window manager to make it the active window, and
// gives `focus` the keyboard.
bool ShowWithKeyboard(wxTopLevelWindow* window, wxWindow* focus) {
  // Simulated keys go to whichever window has the keyboard, so the window must be up before the
  // focus is set, and the focus must have arrived before a key is sent. Callers assert the result,
  // since after a failure their keys would land elsewhere.
  window->Show();
  if (!velmora::test::WaitUntilShown(window)) return false;
  focus->SetFocus();
  return WaitUntil([&] { return wxWindow::FindFocus() == focus; });
}

// wx windows are ended with Destroy(), which lets a top-level window finish its pending events
// before it is deleted; a plain delete would not.
struct FrameDeleter {
  void operator()(wxWindow* w) const { w->Destroy(); }
};
using FramePtr = std::unique_ptr<wxFrame, FrameDeleter>;

// A frame as the editor builds it: menu bar, accelerators, tool bar and status bar, with one
// focusable child that takes the keys.
struct TestFrame {
  // Declared before the panel, because members are initialised in this order and the panel needs
  // its parent. The frame owns the panel and both bars, which are therefore plain pointers.
  FramePtr frame{new wxFrame(nullptr, wxID_ANY, "resources", wxPoint(0, 0), wxSize(600, 400))};
  wxPanel* keys = new wxPanel(frame.get(), wxID_ANY, wxDefaultPosition, wxDefaultSize, wxWANTS_CHARS);
  wxToolBar* toolBar = nullptr;
  wxStatusBar* statusBar = nullptr;
  std::map<int, int> fired;  // wx id -> times the command arrived

  TestFrame() {
    // The handler below captures this, so a TestFrame has to stay where it was constructed. It
    // counts each menu command by id and does not skip the event, so the command ends here.
    frame->SetMenuBar(ui::CreateMainMenuBar());
    frame->SetAcceleratorTable(ui::CreateMainAcceleratorTable());
    // The tool bar starts without buttons; tests that need them call LoadMainToolBar.
    toolBar = frame->CreateToolBar(wxTB_HORIZONTAL | wxTB_FLAT, CommandToWxId(AFX_IDW_TOOLBAR));
    statusBar = ui::CreateMainStatusBar(frame.get());
    frame->Bind(wxEVT_MENU, [this](wxCommandEvent& e) { ++fired[e.GetId()]; });
  }
};

// Builds a key event that is never sent to a window. It just serves to ask an accelerator table
// which command it would give.
wxKeyEvent KeyEvent(int keyCode, int modifiers) {
  wxKeyEvent event(wxEVT_KEY_DOWN);
  event.m_keyCode = keyCode;
  event.m_controlDown = (modifiers & wxMOD_CONTROL) != 0;
  event.m_shiftDown = (modifiers & wxMOD_SHIFT) != 0;
  event.m_altDown = (modifiers & wxMOD_ALT) != 0;
  return event;
}

struct KeyOfAccelerator {
  int keyCode;
  int modifiers;
};

// Translates a table entry's Windows key code and modifier flags into what wx reports for the same
// key. Letters need no case of their own, as both sides use the capital's character code.
KeyOfAccelerator WxKey(const res::AcceleratorResource& a) {
  int modifiers = 0;
  if (a.modifiers & res::FCONTROL) modifiers |= wxMOD_CONTROL;
  if (a.modifiers & res::FSHIFT) modifiers |= wxMOD_SHIFT;
  if (a.modifiers & res::FALT) modifiers |= wxMOD_ALT;
  int key = static_cast<int>(a.virtualKey);
  // The function keys are consecutive on both sides, so the distance from F1 carries over: VK_F3
  // is VK_F1 + 2 and becomes WXK_F1 + 2, which is WXK_F3.
  if (a.virtualKey >= res::VK_F1 && a.virtualKey <= res::VK_F24) key = WXK_F1 + static_cast<int>(a.virtualKey - res::VK_F1);
  if (a.virtualKey == res::VK_BACK) key = WXK_BACK;
  // From here on the codes differ. Passed through as it is, the Windows code for Insert would read
  // as the character '-' in wx.
  if (a.virtualKey == res::VK_INSERT) key = WXK_INSERT;
  if (a.virtualKey == res::VK_DELETE) key = WXK_DELETE;
  if (a.virtualKey == res::VK_LEFT) key = WXK_LEFT;
  if (a.virtualKey == res::VK_RIGHT) key = WXK_RIGHT;
  return {key, modifiers};
}

}  // namespace

// --- Menu bar -------------------------------------------------------------------------------

TEST(MenuBarUi, ItemsCarryTheirCommandsTextsAndPrompts) {
  std::unique_ptr<wxMenuBar> bar(ui::CreateMainMenuBar());
  const auto& popups = res::MainMenu();
  // The count must match before the loop, since the popup index is used on both the table and the
  // bar.
  ASSERT_EQ(bar->GetMenuCount(), popups.size());
  for (std::size_t p = 0; p < popups.size(); ++p) {
    EXPECT_EQ(bar->GetMenuLabel(p), FromUtf8(popups[p].text));
    const wxMenuItemList& items = bar->GetMenu(p)->GetMenuItems();
    // Separators count as items on both sides, so the two lists can be walked in step.
    ASSERT_EQ(items.size(), popups[p].items.size()) << popups[p].text;
    std::size_t i = 0;
    for (const wxMenuItem* item : items) {
      // The index moves on here, before the separator's continue; moved to the end of the loop, it
      // would fall behind after the first separator.
      const res::MenuItemResource& expected = popups[p].items[i++];
      if (expected.kind == res::MenuItemResource::Kind::Separator) {
        EXPECT_TRUE(item->IsSeparator());
        continue;
      }
      EXPECT_EQ(item->GetId(), CommandToWxId(expected.command)) << expected.text;
      EXPECT_EQ(item->GetItemLabel(), FromUtf8(expected.text));
      EXPECT_EQ(item->GetHelp(), FromUtf8(res::CommandPrompt(expected.command))) << expected.text;
      EXPECT_EQ(item->IsEnabled(), !expected.grayed) << expected.text;
      EXPECT_EQ(item->IsCheckable(), expected.checkable) << expected.text;
      // wx allows the checked state to be asked of checkable items only.
      if (expected.checkable) {
        EXPECT_FALSE(item->IsChecked()) << expected.text;
      }
    }
  }
  // Checked by its literal text as well, since a comparison with the table alone would accept a
  // wrong text in the table.
  wxMenuItem* placeholder = bar->FindItem(CommandToWxId(ID_FILE_MRU_FILE1));
  ASSERT_NE(placeholder, nullptr);
  EXPECT_EQ(placeholder->GetItemLabel(), wxString::FromUTF8("最近使ったﾌｧｲﾙ"));
  EXPECT_FALSE(placeholder->IsEnabled());
}

// --- Accelerators ---------------------------------------------------------------------------

TEST(AcceleratorUi, EveryEntryMapsItsKeyToItsCommand) {
  const wxAcceleratorTable table = ui::CreateMainAcceleratorTable();
  ASSERT_TRUE(table.IsOk());
  for (const auto& accelerator : res::MainAccelerators()) {
    const KeyOfAccelerator key = WxKey(accelerator);
    // GetCommand matches key and modifiers together and gives -1 when no entry fits, so a missing
    // entry fails here too. No window or key press is involved.
    EXPECT_EQ(table.GetCommand(KeyEvent(key.keyCode, key.modifiers)), CommandToWxId(accelerator.command))
        << res::AcceleratorKeyName(accelerator);
  }
  // Keys the table does not hold: Ctrl+Q, plain Insert, Ctrl+F6.
  EXPECT_EQ(table.GetCommand(KeyEvent('Q', wxMOD_CONTROL)), -1);
  // Insert and F6 are used with Shift in the next test, so these two show that a key with other
  // modifiers is not taken for them.
  EXPECT_EQ(table.GetCommand(KeyEvent(WXK_INSERT, 0)), -1);
  EXPECT_EQ(table.GetCommand(KeyEvent(WXK_F6, wxMOD_CONTROL)), -1);
}

// The menu labels show their keys, which wx registers with the menu as well as the table:
// pressing such a key must still send its command once.
TEST(AcceleratorUi, KeysPressedOnTheFrameFireTheirCommandOnce) {
  TestFrame t;
  ASSERT_TRUE(ShowWithKeyboard(t.frame.get(), t.keys));
  struct Press {
    int key;
    int modifiers;
    unsigned command;
  };
  // A mix of letters, function keys and editing keys, with Ctrl, Shift, Alt or no modifier.
  const Press presses[] = {{'N', wxMOD_CONTROL, ID_FILE_NEW},     {'H', wxMOD_CONTROL, ID_EDIT_REPLACE},
                           {'A', wxMOD_CONTROL, ID_EDIT_SELECT_ALL}, {WXK_F3, 0, ID_FIND_NEXT},
                           {WXK_F6, wxMOD_SHIFT, ID_PREV_PANE},    {WXK_BACK, wxMOD_ALT, ID_EDIT_UNDO},
                           {WXK_INSERT, wxMOD_SHIFT, ID_EDIT_PASTE}, {'G', wxMOD_CONTROL, ID_EDIT_GOTO_LINE},
                           {'Y', wxMOD_CONTROL, ID_EDIT_REDO_UNDONE}, {'P', wxMOD_CONTROL, ID_FILE_PRINT}};
  wxUIActionSimulator sim;
  for (const Press& press : presses) {
    // Emptied for each press, so that the counts below belong to this key alone.
    t.fired.clear();
    sim.Char(press.key, press.modifiers);
    // Waiting ends at the first command. Only the settling time after it gives a duplicate the
    // chance to arrive and be counted.
    EXPECT_TRUE(WaitUntil([&] { return !t.fired.empty(); })) << press.command;
    Settle();
    EXPECT_EQ(t.fired[CommandToWxId(press.command)], 1) << press.command;
    // Catches a different command fired along with the expected one, which the count for the
    // expected id would not show.
    EXPECT_EQ(t.fired.size(), 1u) << press.command;
  }
}

// --- Tool bar -------------------------------------------------------------------------------

TEST(ToolBarUi, ButtonsCarryTheirPicturesToolTipsAndPrompts) {
  TestFrame t;
  ASSERT_TRUE(ui::LoadMainToolBar(t.toolBar));
  const res::ToolBarResource& resource = res::MainToolBar();
  // The tool count includes separators, as does the resource list, so position i means the same
  // entry in both.
  ASSERT_EQ(t.toolBar->GetToolsCount(), resource.items.size());
  for (std::size_t i = 0; i < resource.items.size(); ++i) {
    const wxToolBarToolBase* tool = t.toolBar->GetToolByPos(static_cast<int>(i));
    const unsigned command = resource.items[i];
    // A separator has no command, texts or picture to compare.
    if (command == ID_SEPARATOR) {
      EXPECT_TRUE(tool->IsSeparator()) << i;
      continue;
    }
    EXPECT_EQ(tool->GetId(), CommandToWxId(command));
    EXPECT_EQ(tool->GetShortHelp(), FromUtf8(res::CommandToolTip(command)));
    EXPECT_EQ(tool->GetLongHelp(), FromUtf8(res::CommandPrompt(command)));
    const wxBitmap bitmap = tool->GetNormalBitmap();
    EXPECT_EQ(bitmap.GetWidth(), resource.buttonWidth);
    EXPECT_EQ(bitmap.GetHeight(), resource.buttonHeight);
  }
  // One literal text beside the comparisons with the table, which would not notice a wrong text in
  // the table itself.
  EXPECT_EQ(t.toolBar->GetToolShortHelp(CommandToWxId(ID_FILE_SAVE)), wxString::FromUTF8("保存"));
  // Without a tool bar to fill, loading reports failure.
  EXPECT_FALSE(ui::LoadMainToolBar(nullptr));
}

TEST(ToolBarUi, GroundIsTransparentAndOutlinesTakeTheButtonTextColour) {
  TestFrame t;
  ASSERT_TRUE(ui::LoadMainToolBar(t.toolBar));
  const wxImage stored = ui::LoadToolBarBitmap().ConvertToImage();
  // The strip holds the button pictures side by side: 112 pixels at 16 each make seven.
  ASSERT_EQ(stored.GetWidth(), 112);
  ASSERT_EQ(stored.GetHeight(), 15);
  // The first picture (a page) as stored and as the button shows it.
  const wxImage shown = t.toolBar->GetToolByPos(0)->GetNormalBitmap().ConvertToImage();
  // The alpha values read below exist only if the image has an alpha channel, so the test stops
  // here without one.
  ASSERT_TRUE(shown.HasAlpha());
  // Taken from the running theme, since the outline must follow it and has no fixed colour to
  // compare with.
  const wxColour text = wxSystemSettings::GetColour(wxSYS_COLOUR_BTNTEXT);
  int ground = 0, outline = 0;
  // The first picture starts at the strip's left edge, so the same x and y address the same pixel
  // in the strip and in the button.
  for (int y = 0; y < 15; ++y)
    for (int x = 0; x < 16; ++x) {
      const wxColour was(stored.GetRed(x, y), stored.GetGreen(x, y), stored.GetBlue(x, y));
      // In the stored picture light grey marks the ground, which must become fully transparent,
      // and black marks the outline, which must become opaque text colour. Pixels of other colours
      // are not checked.
      if (was == wxColour(192, 192, 192)) {
        ++ground;
        EXPECT_EQ(shown.GetAlpha(x, y), wxIMAGE_ALPHA_TRANSPARENT) << x << "," << y;
      } else if (was == *wxBLACK) {
        ++outline;
        EXPECT_EQ(wxColour(shown.GetRed(x, y), shown.GetGreen(x, y), shown.GetBlue(x, y)), text);
        EXPECT_EQ(shown.GetAlpha(x, y), wxIMAGE_ALPHA_OPAQUE);
      }
    }
  // If neither colour occurred, the loop would have checked nothing and still passed; the counts
  // rule that out.
  EXPECT_GT(ground, 0);
  EXPECT_GT(outline, 0);
}

// --- Icons ----------------------------------------------------------------------------------

TEST(IconUi, BothIconsAre32By32AndTheMainIconIsPartlyTransparent) {
  for (unsigned id : {IDR_MAINFRAME, IDR_JSPTYPE}) {
    const wxIcon icon = ui::LoadResourceIcon(id);
    ASSERT_TRUE(icon.IsOk()) << id;
    EXPECT_EQ(icon.GetWidth(), 32);
    EXPECT_EQ(icon.GetHeight(), 32);
  }
  wxBitmap bitmap;
  bitmap.CopyFromIcon(ui::LoadResourceIcon(IDR_MAINFRAME));
  const wxImage image = bitmap.ConvertToImage();
  // IsTransparent looks at a mask as well as an alpha channel, so the test holds for either way of
  // storing the transparency. The three corners show that the transparent part is in the right
  // place.
  EXPECT_TRUE(image.IsTransparent(31, 0));   // top-right: neither corner triangle
  EXPECT_FALSE(image.IsTransparent(0, 0));   // top-left triangle
  EXPECT_FALSE(image.IsTransparent(31, 31)); // bottom-right triangle
  // An id without an icon gives an icon that is not OK.
  EXPECT_FALSE(ui::LoadResourceIcon(130).IsOk());
}

// --- Dialogs --------------------------------------------------------------------------------

namespace {

// What a test states about one control. Position and size are not listed here, as ExpectControls
// takes them from the dialog's template.
struct ExpectedControl {
  wxClassInfo* type;
  int id;
  const char* label;
  bool shown;
};

// Compares the dialog's children, in the order they were created, with both the caller's list and
// the template, so a change of order fails as well. A failed ASSERT leaves this function only; the
// calling test goes on with its next line.
void ExpectControls(wxDialog& dialog, unsigned templateId, const std::vector<ExpectedControl>& expected) {
  const res::DialogResource* resource = res::FindDialog(templateId);
  ASSERT_NE(resource, nullptr);
  const wxWindowList& children = dialog.GetChildren();
  // The loop uses one index for the expected list, so a differing count has to stop the comparison
  // here.
  ASSERT_EQ(children.size(), expected.size());
  std::size_t i = 0;
  for (const wxWindow* child : children) {
    const ExpectedControl& e = expected[i];
    // The index advances here, after the expected entry was read with it; swapping the two lines
    // would pair each control with the wrong expectation.
    const res::DialogControlResource& c = resource->controls[i++];
    EXPECT_TRUE(child->IsKindOf(e.type)) << e.label;
    EXPECT_EQ(child->GetId(), e.id) << e.label;
    // A picture has no text of its own to compare.
    if (!child->IsKindOf(wxCLASSINFO(wxStaticBitmap))) {
      EXPECT_EQ(child->GetLabel(), wxString::FromUTF8(e.label));
    }
    EXPECT_EQ(child->IsShown(), e.shown) << e.label;
    // Positions come from dialog units against the dialog's font; a control that GTK needs
    // taller keeps its vertical centre.
    const wxPoint origin = dialog.ConvertDialogToPixels(wxPoint(c.x, c.y));
    EXPECT_EQ(child->GetPosition().x, origin.x) << e.label;
    if (child->IsKindOf(wxCLASSINFO(wxCheckBox))) {
      // The centre is the template's top plus half its height. With a top of 20 and a height of 12
      // pixels it is 26, and a box that GTK makes 20 high must then start at 16. Halving whole
      // numbers can lose a pixel, hence the tolerance of 1.
      const int centre = origin.y + dialog.ConvertDialogToPixels(wxSize(0, c.height)).y / 2;
      EXPECT_NEAR(child->GetRect().GetY() + child->GetRect().GetHeight() / 2, centre, 1) << e.label;
    } else {
      EXPECT_EQ(child->GetPosition().y, origin.y) << e.label;
    }
  }
}

}  // namespace

TEST(DialogUi, VersionDialog) {
  // Default-constructed, so there is no window yet; CreateDialogFromResource creates it and fills
  // it from the template.
  wxDialog dialog;
  ASSERT_TRUE(ui::CreateDialogFromResource(dialog, nullptr, IDD_VERSION));
  EXPECT_EQ(dialog.GetTitle(), wxString::FromUTF8("Velmoraのﾊﾞｰｼﾞｮﾝ情報"));
  // The template's size is in dialog units, which depend on the font, so it is converted through
  // the dialog and not compared as pixels.
  EXPECT_EQ(dialog.GetClientSize(), dialog.ConvertDialogToPixels(wxSize(235, 55)));
  ExpectControls(dialog, IDD_VERSION,
                 {{wxCLASSINFO(wxStaticBitmap), wxID_STATIC, "", true},
                  {wxCLASSINFO(wxStaticText), wxID_STATIC, "Velmora Version 1.20", true},
                  {wxCLASSINFO(wxStaticText), wxID_STATIC, "Copyright (C) 2024 Trellan", true},
                  {wxCLASSINFO(wxButton), wxID_OK, "OK", true}});
  // The picture is the template's first control and so the first child. Its id cannot find it,
  // because the two texts share wxID_STATIC.
  auto* icon = dynamic_cast<wxStaticBitmap*>(dialog.GetChildren().front());
  ASSERT_NE(icon, nullptr);
  EXPECT_EQ(icon->GetBitmap().GetWidth(), 32);
  EXPECT_EQ(dialog.GetDefaultItem(), dialog.FindWindow(wxID_OK));
}

TEST(DialogUi, OptionsDialogTabsFromOkToCancelToTheCheckBoxAndEnterConfirms) {
  wxDialog dialog;
  ASSERT_TRUE(ui::CreateDialogFromResource(dialog, nullptr, IDD_OPTION));
  EXPECT_EQ(dialog.GetTitle(), wxString::FromUTF8("Orvane - 動作設定"));
  ExpectControls(dialog, IDD_OPTION,
                 {{wxCLASSINFO(wxButton), wxID_OK, "OK", true},
                  {wxCLASSINFO(wxButton), wxID_CANCEL, "ｷｬﾝｾﾙ", true},
                  {wxCLASSINFO(wxCheckBox), IDC_USE_GIF_EMOJI, "I-mode 絵文字を表示する", true}});
  auto* checkBox = dynamic_cast<wxCheckBox*>(dialog.FindWindow(IDC_USE_GIF_EMOJI));
  ASSERT_NE(checkBox, nullptr);
  EXPECT_EQ(dialog.GetDefaultItem(), dialog.FindWindow(wxID_OK));

  std::vector<int> pressed;
  // Records each button press and then skips the event. The skip matters: the dialog's own
  // handling closes it, and without that the wait for it to disappear would time out.
  dialog.Bind(wxEVT_BUTTON, [&](wxCommandEvent& e) {
    pressed.push_back(e.GetId());
    e.Skip();
  });
  wxWindow* ok = dialog.FindWindow(wxID_OK);
  // The keyboard starts on OK, which gives the Tab presses below a known starting point.
  ASSERT_TRUE(ShowWithKeyboard(&dialog, ok));
  wxUIActionSimulator sim;
  sim.Char(WXK_TAB);
  // Each Tab is waited for before the next key, as the focus moves only when the event loop
  // handles the press.
  EXPECT_TRUE(WaitUntil([&] { return wxWindow::FindFocus() == dialog.FindWindow(wxID_CANCEL); }));
  sim.Char(WXK_TAB);
  EXPECT_TRUE(WaitUntil([&] { return wxWindow::FindFocus() == checkBox; }));
  // Enter on the check box presses the default button and leaves the box as it was.
  const bool ticked = checkBox->GetValue();
  sim.Char(WXK_RETURN);
  EXPECT_TRUE(WaitUntil([&] { return !dialog.IsShown(); }));
  // Exactly one press, so Enter did not reach the default button twice or press another one.
  EXPECT_EQ(pressed, std::vector<int>{wxID_OK});
  EXPECT_EQ(checkBox->GetValue(), ticked);
}

TEST(DialogUi, EscapeCancelsTheOptionsDialog) {
  wxDialog dialog;
  ASSERT_TRUE(ui::CreateDialogFromResource(dialog, nullptr, IDD_OPTION));
  std::vector<int> pressed;
  dialog.Bind(wxEVT_BUTTON, [&](wxCommandEvent& e) {
    pressed.push_back(e.GetId());
    e.Skip();
  });
  // Started from the check box, so Escape has to work without the cancel button having the focus.
  ASSERT_TRUE(ShowWithKeyboard(&dialog, dialog.FindWindow(IDC_USE_GIF_EMOJI)));
  wxUIActionSimulator sim;
  sim.Char(WXK_ESCAPE);
  EXPECT_TRUE(WaitUntil([&] { return !dialog.IsShown(); }));
  // Escape must arrive as a press of the cancel button, so that code handling that button sees
  // both ways of leaving.
  EXPECT_EQ(pressed, std::vector<int>{wxID_CANCEL});
}

// Unlike in the other dialogs, OK is present but not shown, and the default button is the downward
// search.
TEST(DialogUi, FindDialogIsCarriedWithItsOkButtonHidden) {
  wxDialog dialog;
  ASSERT_TRUE(ui::CreateDialogFromResource(dialog, nullptr, IDD_FIND));
  EXPECT_EQ(dialog.GetTitle(), wxString::FromUTF8("検索"));
  ExpectControls(dialog, IDD_FIND,
                 {{wxCLASSINFO(wxButton), wxID_OK, "OK", false},
                  {wxCLASSINFO(wxButton), wxID_CANCEL, "閉じる", true},
                  {wxCLASSINFO(wxButton), IDC_FIND_DOWN, "検索(下) F3", true},
                  {wxCLASSINFO(wxButton), IDC_FIND_UP, "検索(上) F3", true},
                  {wxCLASSINFO(wxStaticText), wxID_STATIC, "検索文字", true},
                  {wxCLASSINFO(wxComboBox), IDC_FIND_TEXT, "", true}});
  EXPECT_EQ(dialog.GetDefaultItem(), dialog.FindWindow(IDC_FIND_DOWN));
}

TEST(DialogUi, TemplatesUseTheirFontOrAnInstalledJapaneseFace) {
  wxDialog dialog;
  ASSERT_TRUE(ui::CreateDialogFromResource(dialog, nullptr, IDD_OPTION));
  const wxFont font = dialog.GetFont();
  // Positions and sizes in dialog units are derived from this font, so a different size or face
  // would shift the whole layout.
  EXPECT_EQ(font.GetPointSize(), 9);
  const wxString face = font.GetFaceName();
  // Which of the two faces is found depends on the fonts installed on the machine, so either
  // passes.
  EXPECT_TRUE(face == wxString::FromUTF8("ＭＳ Ｐゴシック") || face == "IPAPGothic") << face;
  // The children must have the dialog's face, whichever it was.
  for (const wxWindow* child : dialog.GetChildren()) EXPECT_EQ(child->GetFont().GetFaceName(), face);
  wxDialog none;
  // An id without a template is refused.
  EXPECT_FALSE(ui::CreateDialogFromResource(none, nullptr, 999));
}

// --- Status bar -----------------------------------------------------------------------------

TEST(StatusBarUi, MessagePaneShowsTheIdleTextOrTheHighlightedCommandsPrompt) {
  TestFrame t;
  ASSERT_NE(t.statusBar, nullptr);
  ASSERT_TRUE(ui::LoadMainToolBar(t.toolBar));
  EXPECT_EQ(t.statusBar->GetId(), CommandToWxId(AFX_IDW_STATUS_BAR));
  // Pane 0 holds the message, 1 to 4 the locks, and 5 and 6 the caret and the budget.
  ASSERT_EQ(t.statusBar->GetFieldsCount(), 7);  // the indicator list, the caret's pane, the page's budget
  const wxString ready = wxString::FromUTF8("ﾚﾃﾞｨ");
  EXPECT_EQ(t.statusBar->GetStatusText(0), ready);

  // The highlight event is handed straight to the frame, which gives the same path as moving
  // through an open menu without needing one on screen.
  wxMenuEvent highlight(wxEVT_MENU_HIGHLIGHT, CommandToWxId(ID_VIEW_OPTION));
  t.frame->ProcessWindowEvent(highlight);
  EXPECT_EQ(t.statusBar->GetStatusText(0), wxString::FromUTF8("ｵﾌﾟｼｮﾝ設定ﾀﾞｲｱﾛｸﾞの 表示"));
  wxMenuEvent helpItem(wxEVT_MENU_HIGHLIGHT, CommandToWxId(ID_HELP_HTML));
  t.frame->ProcessWindowEvent(helpItem);
  EXPECT_EQ(t.statusBar->GetStatusText(0), wxString::FromUTF8("ヘルプHTMLを表示"));
  // Closing the menu must bring the idle text back, or the last prompt would stay.
  wxMenuEvent close(wxEVT_MENU_CLOSE);
  t.frame->ProcessWindowEvent(close);
  EXPECT_EQ(t.statusBar->GetStatusText(0), ready);

  // The pointer on the third button, then off the tool bar.
  t.toolBar->OnMouseEnter(CommandToWxId(ID_FILE_SAVE));
  EXPECT_EQ(t.statusBar->GetStatusText(0), wxString::FromUTF8("作業中のﾌｧｲﾙを上書きして保存"));
  t.toolBar->OnMouseEnter(-1);
  EXPECT_EQ(t.statusBar->GetStatusText(0), ready);
}

TEST(StatusBarUi, EachIndicatorShowsItsTextOnlyWhileItsLockIsOn) {
  TestFrame t;
  ASSERT_NE(t.statusBar, nullptr);
  ASSERT_TRUE(ShowWithKeyboard(t.frame.get(), t.keys));
  ui::UpdateStatusIndicators(t.statusBar);
  // With all locks off, the four indicator panes start out blank.
  for (int pane = 1; pane < 5; ++pane) EXPECT_EQ(t.statusBar->GetStatusText(pane), "") << pane;

  // Caps and num lock by their keys; scroll and kana lock by the keyboard's indicators, which
  // no key of the test server's keymap drives.
  wxUIActionSimulator sim;
  // One lock: the pane that shows it, the indicator's id, and how to flip it. Calling toggle twice
  // leaves the lock as it was.
  struct Lock {
    int pane;
    unsigned indicator;
    std::function<void()> toggle;
  };
  // The indicator helper is told the state to set, while a key press flips whatever there is.
  // These two remember the last state, so that toggle works alike for all four locks.
  bool scroll = false, kana = false;
  const Lock locks[] = {
      {1, ID_INDICATOR_KANA, [&] { SetKeyboardIndicator("Kana", kana = !kana); }},
      {2, ID_INDICATOR_CAPS, [&] { sim.Char(WXK_CAPITAL); }},
      {3, ID_INDICATOR_NUM, [&] { sim.Char(WXK_NUMLOCK); }},
      {4, ID_INDICATOR_SCRL, [&] { SetKeyboardIndicator("Scroll Lock", scroll = !scroll); }},
  };
  for (const Lock& lock : locks) {
    // toggle flips the lock, so one already on would be turned off here and the checks below would
    // be the wrong way round.
    ASSERT_FALSE(ui::IsIndicatorLockOn(lock.indicator)) << lock.indicator;
    lock.toggle();
    // A key press takes effect only after the display server and the event loop have handled it,
    // so the new state is awaited before the panes are updated from it.
    EXPECT_TRUE(WaitUntil([&] { return ui::IsIndicatorLockOn(lock.indicator); })) << lock.indicator;
    ui::UpdateStatusIndicators(t.statusBar);
    // All four panes are checked, so a text appearing in the wrong pane is caught as well as one
    // missing from the right pane.
    for (int pane = 1; pane < 5; ++pane) {
      EXPECT_EQ(t.statusBar->GetStatusText(pane), pane == lock.pane ? ui::ResourceString(lock.indicator) : "")
          << lock.indicator << " pane " << pane;
    }
    // Besides testing the way back to blank, this releases the lock. Its state belongs to the
    // keyboard and not to the frame, so it would otherwise carry over to the next lock's checks
    // and to later tests.
    lock.toggle();
    EXPECT_TRUE(WaitUntil([&] { return !ui::IsIndicatorLockOn(lock.indicator); })) << lock.indicator;
    ui::UpdateStatusIndicators(t.statusBar);
    EXPECT_EQ(t.statusBar->GetStatusText(lock.pane), "") << lock.indicator;
  }
}
