// The resources as data: what can go wrong across the menu, the accelerators, the tool bar,
// the string table, the dialogs and the pictures, checked without a display.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "res/CommandIds.h"
#include "res/StringTable.h"
#include "res/UiResources.h"
#include "res/resource.h"
#include "tests/support/TestSystem.h"

// The pictures are C arrays; their first string says width, height and colours.
#include "res/icon_128.xpm"
#include "res/icon_129.xpm"
#include "res/toolbar_128.xpm"

namespace res = velmora::res;

namespace {

// Every id the string table holds.
std::vector<unsigned> AllStringIds() {
  std::vector<unsigned> ids;
  // The counter is wider than 16 bits on purpose: a 16-bit one would wrap from 0xFFFF to 0 and the
  // loop would not end. Ids come out in ascending order.
  for (unsigned id = 0; id <= 0xFFFF; ++id)
    if (res::HasString(id)) ids.push_back(id);
  return ids;
}

// The text in code page 932 (the system's own table); false when code page 932 cannot hold it.
bool ToCp932(const std::string& utf8, std::string& out) {
  // On failure out keeps whatever it held before, so a caller that reuses one buffer must test the
  // result before reading it.
  const std::optional<std::string> bytes = velmora::test::SystemCp932Bytes(utf8);
  if (!bytes) return false;
  out = *bytes;
  return true;
}

// Collected as a set because one command is often reachable in several ways, say from a menu item
// and a key; it then counts once. Separators carry no command and are left out in both the menu
// and the tool bar.
std::set<unsigned> CommandsSentByUi() {
  std::set<unsigned> commands;
  for (const auto& popup : res::MainMenu())
    for (const auto& item : popup.items)
      if (item.kind == res::MenuItemResource::Kind::Command) commands.insert(item.command);
  for (const auto& accelerator : res::MainAccelerators()) commands.insert(accelerator.command);
  for (unsigned item : res::MainToolBar().items)
    if (item != ID_SEPARATOR) commands.insert(item);
  return commands;
}

// Both ends count, and the test holds only while the sixteen recent-file numbers form one unbroken
// run.
bool IsMruCommand(unsigned command) { return command >= ID_FILE_MRU_FILE1 && command <= ID_FILE_MRU_FILE16; }

// The mnemonic letter of a text ("開く(&O)..." -> 'O'), 0 when it has none.
char Mnemonic(std::string_view text) {
  // Writing the bound as i + 1 < size() keeps an empty text out of the loop, where size() - 1
  // would wrap to a huge number. It also means that a lone '&' at the very end is no mnemonic.
  for (std::size_t i = 0; i + 1 < text.size(); ++i) {
    if (text[i] != '&') continue;
    // A doubled "&&" stands for a printed ampersand, so both characters are stepped over. In
    // "A&&B(&C)" the pair at 1 and 2 is skipped and the '&' at 5 gives 'C'.
    if (text[i + 1] == '&') {
      ++i;
      continue;
    }
    // The texts are UTF-8, whose bytes may be negative as plain char, and std::toupper is
    // undefined for such values; hence the cast. Folding to upper case lets "&o" and "&O" count as
    // the same key.
    return static_cast<char>(std::toupper(static_cast<unsigned char>(text[i + 1])));
  }
  return 0;
}

// Zero defaults matter: sscanf stops at the first number it cannot read, and the fields after it
// stay 0, so a malformed header fails the size checks rather than comparing garbage.
struct XpmHeader {
  int width = 0, height = 0, colours = 0, charsPerPixel = 0;
};

XpmHeader ReadXpmHeader(const char* const* xpm) {
  XpmHeader h;
  std::sscanf(xpm[0], "%d %d %d %d", &h.width, &h.height, &h.colours, &h.charsPerPixel);
  return h;
}

// Colour lines follow the header, at indexes 1 to colours, so the loop trusts the header's count
// to match the array. An entry with "None" is transparent and is not counted: 17 entries of which
// one is "None" give 16.
int CountOpaqueColours(const char* const* xpm) {
  const XpmHeader h = ReadXpmHeader(xpm);
  int opaque = 0;
  for (int i = 1; i <= h.colours; ++i)
    if (std::string_view(xpm[i]).find("None") == std::string_view::npos) ++opaque;
  return opaque;
}

}  // namespace

// --- Numbers ---------------------------------------------------------------------------------

TEST(CommandNumbers, EachNumberNamesOneCommandAndBecomesADistinctWxId) {
  // The map keeps the first name seen for a value, since emplace does not overwrite. That lets the
  // failure message name both commands that share a number.
  std::map<unsigned, std::string> byValue;
  std::set<std::string> names;
  std::set<int> wxIds;
  for (const auto& [name, value] : res::kCommandIds) {
    EXPECT_TRUE(names.insert(name).second) << name << " listed twice";
    const auto [it, inserted] = byValue.emplace(value, name);
    EXPECT_TRUE(inserted) << name << " and " << it->second << " share " << value;
    const int wxId = res::CommandToWxId(value);
    EXPECT_TRUE(wxIds.insert(wxId).second) << name;
    // wx refuses ids from 0x7FFF up and reserves 4999..5999 for its standard ids.
    EXPECT_GT(wxId, 0) << name;
    EXPECT_LT(wxId, 0x7FFF) << name;
    EXPECT_FALSE(wxId >= 4999 && wxId <= 5999) << name << " lands on wx's standard id " << wxId;
    // The mapping has to work in both directions: a menu or tool bar event arrives with the wx id,
    // and the command number must be recovered from it unchanged.
    EXPECT_EQ(res::WxIdToCommand(wxId), value) << name;
  }
}

// A command that is sent but not listed would escape the checks that walk kCommandIds, such as the
// one for distinct wx ids.
TEST(CommandNumbers, MenuKeysAndButtonsSendOnlyListedCommands) {
  std::set<unsigned> listed;
  for (const auto& entry : res::kCommandIds) listed.insert(entry.value);
  for (unsigned command : CommandsSentByUi()) EXPECT_TRUE(listed.count(command)) << command;
}

TEST(CommandNumbers, BarsCarryTheNumbersOfTheViewCommandsThatToggleThem) {
  EXPECT_EQ(AFX_IDW_TOOLBAR, ID_VIEW_TOOLBAR);
  EXPECT_EQ(AFX_IDW_STATUS_BAR, ID_VIEW_STATUS_BAR);
}

// --- String table ----------------------------------------------------------------------------

TEST(StringTable, EveryCommandHasItsPromptAndToolTip) {
  // The exception list is held to in both directions. A listed command that does have a string
  // fails too, so an entry must be taken out when its command gains a text.
  const std::set<unsigned> withoutString(std::begin(res::kCommandsWithoutString),
                                         std::end(res::kCommandsWithoutString));
  for (const auto& [name, command] : res::kCommandIds) {
    if (withoutString.count(command)) {
      EXPECT_FALSE(res::HasString(command)) << name;
      continue;
    }
    // ASSERT ends the whole test at the first missing string; the other checks here report and go
    // on.
    ASSERT_TRUE(res::HasString(command)) << name;
    EXPECT_FALSE(res::CommandPrompt(command).empty()) << name;
    // The recent-file entries have a prompt only; every other command has a tool tip too.
    EXPECT_EQ(res::CommandToolTip(command).empty(), IsMruCommand(command)) << name;
  }
  for (unsigned command = ID_FILE_MRU_FILE1; command <= ID_FILE_MRU_FILE16; ++command)
    EXPECT_EQ(res::LoadString(command), "指定のﾌｧｲﾙを開く") << command;
  // This goes by what the UI sends and not by kCommandIds, so a command in the exception list may
  // not appear on a menu, key or button.
  for (unsigned command : CommandsSentByUi()) EXPECT_FALSE(res::CommandPrompt(command).empty()) << command;
}

TEST(StringTable, EveryStringThatCodeAsksForExists) {
  for (unsigned id : res::kStringIdsUsedByCode) EXPECT_TRUE(res::HasString(id)) << id;
  // ID_SEPARATOR marks the message pane in this list and is not a string id, so it is passed over.
  for (unsigned id : res::StatusIndicators())
    if (id != ID_SEPARATOR) {
      EXPECT_TRUE(res::HasString(id)) << id;
    }
}

TEST(StringTable, EveryTextFitsCodePage932AndPromptsFitTheStatusPane) {
  const std::vector<unsigned> ids = AllStringIds();
  // With an empty list the loop below would pass without checking anything.
  ASSERT_FALSE(ids.empty());
  for (unsigned id : ids) {
    std::string bytes;
    EXPECT_TRUE(ToCp932(std::string(res::LoadString(id)), bytes)) << id;
    // The status pane shows at most 255 bytes of a prompt.
    if (ToCp932(std::string(res::CommandPrompt(id)), bytes)) {
      // The limit is in bytes, not characters. Kanji and full-width kana take two bytes each in
      // code page 932, so 127 of them fit with 254 bytes and 128 do not with 256.
      EXPECT_LE(bytes.size(), 255u) << id;
    }
  }
}

TEST(StringTable, TextsAreExactToTheCharacter) {
  // Half-width katakana stay half-width: one byte each in code page 932.
  std::string bytes;
  // In half-width katakana the voiced mark is a character of its own, so ﾃﾞ is the two bytes C3 DE
  // and the whole text takes four.
  ASSERT_TRUE(ToCp932(std::string(res::LoadString(AFX_IDS_IDLEMESSAGE)), bytes));
  EXPECT_EQ(bytes, "\xDA\xC3\xDE\xA8");  // ﾚﾃﾞｨ
  ASSERT_TRUE(ToCp932(std::string(res::CommandToolTip(ID_EDIT_COPY)), bytes));
  EXPECT_EQ(bytes, "\xBA\xCB\xDF\xB0");  // ｺﾋﾟｰ
  ASSERT_TRUE(ToCp932(std::string(res::LoadString(ID_INDICATOR_KANA)), bytes));
  EXPECT_EQ(bytes, "\xB6\xC5");  // ｶﾅ

  // The help command's tool tip begins with hiragana "へ", its prompt with katakana "ヘ".
  EXPECT_EQ(res::CommandPrompt(ID_HELP_HTML), "ヘルプHTMLを表示");
  // The first letter is spelled as bytes because the two forms look alike on screen: hiragana is
  // E3 81 B8, katakana E3 83 98. Retyping it as a plain letter could swap them unnoticed.
  EXPECT_EQ(res::CommandToolTip(ID_HELP_HTML), "\xE3\x81\xB8ルプHTMLを表示");
  // Spaces inside texts are ASCII spaces, where the texts have them.
  EXPECT_EQ(res::CommandPrompt(ID_VIEW_OPTION), "ｵﾌﾟｼｮﾝ設定ﾀﾞｲｱﾛｸﾞの 表示");
  EXPECT_EQ(res::CommandPrompt(ID_FORMAT_FONT), "ﾌｫﾝﾄの 選択");
  EXPECT_EQ(res::LoadString(AFX_IDS_UNTITLED), "無題");
  EXPECT_EQ(res::LoadString(AFX_IDS_APP_TITLE), "Velmora");
}

TEST(StringTable, DocumentStringHasItsSevenFields) {
  const std::string_view text = res::LoadString(IDR_MAINFRAME);
  std::vector<std::string_view> fields;
  std::size_t start = 0;
  // Each line feed closes a field, and start moves to the byte after it. The last field has no
  // line feed behind it and is added after the loop, so seven fields need exactly six line feeds.
  // Two in a row give the empty second field.
  for (std::size_t lf; (lf = text.find('\n', start)) != std::string_view::npos; start = lf + 1)
    fields.push_back(text.substr(start, lf - start));
  fields.push_back(text.substr(start));
  // The comparison is by position, so an empty field must stay in its place; dropping it would
  // shift the later ones.
  const std::vector<std::string_view> expected = {
      "Velmora", "", "JspDoc", "jsp File (*.jsp)", ".jsp", "Orvane.Document", "JspDocument"};
  EXPECT_EQ(fields, expected);
}

TEST(StringTable, FormatMessageFillsEachMarkerOnce) {
  // The path goes where %1 stands; a marker inside an argument stays as it is.
  EXPECT_EQ(res::FormatMessage(AFX_IDP_ASK_TO_SAVE, "a%2b.jsp"), "a%2b.jsp への変更を保存しますか?");
  EXPECT_EQ(res::FormatMessage(AFX_IDP_FILE_NOT_FOUND, "/tmp/x.jsp"), "/tmp/x.jsp が見つかりませんでした。");
  // The second argument is itself the text "%1". Filling the markers one after another over the
  // growing result could replace it with "12", so the message must be built in a single pass.
  const std::string warning = res::FormatMessage(IDP_UNENCODABLE_CHAR, "12", "%1");
  // rfind with position 0 looks at the start alone, which makes this a prefix test. The wording
  // after the character is left open here.
  EXPECT_EQ(warning.rfind("12 行目の文字 '%1' は", 0), 0u) << warning;
  // A message without markers, and a missing id.
  EXPECT_EQ(res::FormatMessage(AFX_IDP_FILE_TOO_LARGE, "x"), "ﾌｧｲﾙが大きすぎて開けません。");
  // Id 65000 has to stay out of the string table for this check to hold.
  EXPECT_EQ(res::FormatMessage(65000, "x"), "");
}

TEST(StringTable, FileErrorsNameThePath) {
  // Position 0 means that the text starts with the marker and a space, so the filled message opens
  // with the path.
  for (unsigned id : {AFX_IDP_FILE_GENERIC, AFX_IDP_FILE_NOT_FOUND, AFX_IDP_FILE_BAD_PATH, AFX_IDP_FILE_ACCESS_DENIED,
                      AFX_IDP_FILE_HARD_IO, AFX_IDP_FILE_SHARING, AFX_IDP_FILE_DISKFULL, AFX_IDP_FILE_EOF,
                      IDP_FILE_CHANGED_ON_DISK})
    EXPECT_EQ(res::LoadString(id).find("%1 "), 0u) << id;
}

// --- Menu and accelerators -------------------------------------------------------------------

TEST(Menu, RecentFilePlaceholderIsTheOnlyGrayedItemBetweenTwoSeparators) {
  int grayed = 0;
  for (const auto& popup : res::MainMenu()) {
    const auto& items = popup.items;
    // front() and back() on an empty vector are undefined, so an empty popup has to stop the test
    // here.
    ASSERT_FALSE(items.empty()) << popup.text;
    EXPECT_NE(items.front().kind, res::MenuItemResource::Kind::Separator) << popup.text;
    EXPECT_NE(items.back().kind, res::MenuItemResource::Kind::Separator) << popup.text;
    for (std::size_t i = 0; i < items.size(); ++i) {
      // Two separators in a row would draw a double line. The first item has no predecessor, and
      // the check above has already ruled out a separator there.
      if (i > 0 && items[i].kind == res::MenuItemResource::Kind::Separator) {
        EXPECT_NE(items[i - 1].kind, res::MenuItemResource::Kind::Separator) << popup.text << " item " << i;
      }
      if (!items[i].grayed) continue;
      ++grayed;
      EXPECT_EQ(items[i].command, ID_FILE_MRU_FILE1);
      EXPECT_EQ(items[i].text, "最近使ったﾌｧｲﾙ");
      // Must come before the two lines below, which read the neighbours at i - 1 and i + 1. A
      // grayed item at either end of its popup would otherwise index outside the vector.
      ASSERT_TRUE(i > 0 && i + 1 < items.size());
      EXPECT_EQ(items[i - 1].kind, res::MenuItemResource::Kind::Separator);
      EXPECT_EQ(items[i + 1].kind, res::MenuItemResource::Kind::Separator);
    }
  }
  // Counted across the popups together, so a menu that lost its placeholder fails as well as one
  // with a second grayed item.
  EXPECT_EQ(grayed, 1);
}

TEST(Menu, MnemonicsAreUniqueOnTheBarAndWithinEachPopup) {
  std::set<char> bar;
  for (const auto& popup : res::MainMenu()) {
    const char letter = Mnemonic(popup.text);
    EXPECT_NE(letter, 0) << popup.text;
    EXPECT_TRUE(bar.insert(letter).second) << popup.text;
    // Made anew for each popup: the same letter may serve in two popups, since just one is open at
    // a time, while the letters on the bar share one set.
    std::set<char> inPopup;
    for (const auto& item : popup.items) {
      // Separators have no text to choose by, and the grayed placeholder has no mnemonic, so
      // neither is asked for a letter.
      if (item.kind != res::MenuItemResource::Kind::Command || item.grayed) continue;
      const char mnemonic = Mnemonic(item.text);
      EXPECT_NE(mnemonic, 0) << item.text;
      EXPECT_TRUE(inPopup.insert(mnemonic).second) << item.text;
    }
  }
}

TEST(Menu, OptionsItemEndsInFourDots) {
  // The view popup is found by position, the third on the bar, so moving popups means changing
  // this index. at() throws if there are fewer than three.
  const auto& view = res::MainMenu().at(2).items;
  const auto it = std::find_if(view.begin(), view.end(), [](const auto& i) { return i.command == ID_VIEW_OPTION; });
  ASSERT_NE(it, view.end());
  EXPECT_EQ(it->text, "ｵﾌﾟｼｮﾝ(&O)....");
}

TEST(Accelerators, NoKeyIsBoundTwice) {
  // The program's eighteen, then the editor's Ctrl+G, Ctrl+P, Ctrl+Y, F7, F1, Alt+Left, Alt+Right.
  EXPECT_EQ(res::MainAccelerators().size(), 25u);
  // Keys are compared by their printed names, so two entries clash when AcceleratorKeyName writes
  // them alike, whatever commands they send.
  std::set<std::string> keys;
  for (const auto& accelerator : res::MainAccelerators()) {
    const std::string name = res::AcceleratorKeyName(accelerator);
    EXPECT_EQ(name.find('?'), std::string::npos) << name;
    EXPECT_TRUE(keys.insert(name).second) << name << " bound twice";
  }
}

TEST(Accelerators, EveryKeyAMenuItemShowsSendsThatItemsCommand) {
  // A later entry would replace an earlier one with the same name; NoKeyIsBoundTwice rules that
  // case out.
  std::map<std::string, unsigned> byKey;
  for (const auto& accelerator : res::MainAccelerators())
    byKey[res::AcceleratorKeyName(accelerator)] = accelerator.command;
  int shown = 0;
  for (const auto& popup : res::MainMenu())
    for (const auto& item : popup.items) {
      const std::string key(res::MenuItemKeyName(item.text));
      if (key.empty()) continue;
      ++shown;
      // The check for presence comes first because byKey[key] would insert a missing key with
      // command 0 and report a misleading mismatch.
      ASSERT_TRUE(byKey.count(key)) << item.text << ": no accelerator for " << key;
      EXPECT_EQ(byKey[key], item.command) << item.text;
    }
  // Guards the loop itself: if MenuItemKeyName gave an empty result for every item, the checks
  // above would be skipped without a failure.
  EXPECT_EQ(shown, 16);
}

TEST(Accelerators, KeysWithoutMenuItemSendTheirCommands) {
  const std::map<std::string, unsigned> expected = {
      {"Ctrl+H", ID_EDIT_REPLACE},      {"Alt+Backspace", ID_EDIT_UNDO}, {"Shift+Delete", ID_EDIT_CUT},
      {"Ctrl+Insert", ID_EDIT_COPY},    {"Shift+Insert", ID_EDIT_PASTE}, {"F3", ID_FIND_NEXT},
      {"F4", ID_EDIT_REDO},             {"F6", ID_NEXT_PANE},            {"Shift+F6", ID_PREV_PANE},
      {"F1", ID_HELP_HTML},
  };
  // F4 keeps the framework's redo, which nothing handles; the menu's redo is a command of its own.
  EXPECT_NE(ID_EDIT_REDO_UNDONE, ID_EDIT_REDO);
  std::map<std::string, unsigned> actual;
  for (const auto& accelerator : res::MainAccelerators())
    actual[res::AcceleratorKeyName(accelerator)] = accelerator.command;
  // A key that is not bound reads as command 0 through operator[] and so fails the comparison.
  // Keys beyond the expected ones are not reported here; the total in NoKeyIsBoundTwice covers
  // additions.
  for (const auto& [key, command] : expected) EXPECT_EQ(actual[key], command) << key;
  // Stored order: Ctrl+H is the fourth, between Ctrl+F and Ctrl+N.
  EXPECT_EQ(res::AcceleratorKeyName(res::MainAccelerators().at(3)), "Ctrl+H");
}

// --- Tool bar, indicators, pictures ------------------------------------------------------------

TEST(ToolBar, OnePicturePerButtonAndTheToolTipsOfTheirCommands) {
  const res::ToolBarResource& bar = res::MainToolBar();
  EXPECT_EQ(bar.items.size(), 9u);
  std::vector<unsigned> buttons;
  std::copy_if(bar.items.begin(), bar.items.end(), std::back_inserter(buttons),
               [](unsigned id) { return id != ID_SEPARATOR; });
  // Nine entries less two separators leave seven buttons. The count is asserted because buttons[2]
  // and buttons.back() are read below.
  ASSERT_EQ(buttons.size(), 7u);
  const XpmHeader strip = ReadXpmHeader(toolbar_128_xpm);
  // The pictures lie side by side in one strip, and separators have none. With buttons 16 pixels
  // wide, seven of them would need a strip of 112.
  EXPECT_EQ(strip.width, bar.buttonWidth * static_cast<int>(buttons.size()));
  EXPECT_EQ(strip.height, bar.buttonHeight);
  EXPECT_LE(strip.colours, 16);
  EXPECT_EQ(res::CommandToolTip(buttons[2]), "保存");
  EXPECT_EQ(res::CommandToolTip(buttons.back()), "ﾊﾞｰｼﾞｮﾝ情報");
}

TEST(Pictures, IconsAre32By32InSixteenColours) {
  for (const char* const* icon : {icon_128_xpm, icon_129_xpm}) {
    const XpmHeader h = ReadXpmHeader(icon);
    EXPECT_EQ(h.width, 32);
    EXPECT_EQ(h.height, 32);
    EXPECT_LE(CountOpaqueColours(icon), 16);
  }
}

TEST(StatusIndicators, MessagePaneThenKanaCapsNumScroll) {
  // Order is part of the check, since the list gives the panes from first to last.
  const std::vector<unsigned> expected = {ID_SEPARATOR, ID_INDICATOR_KANA, ID_INDICATOR_CAPS, ID_INDICATOR_NUM,
                                          ID_INDICATOR_SCRL};
  EXPECT_EQ(res::StatusIndicators(), expected);
}

// --- Dialogs and version --------------------------------------------------------------------

TEST(Dialogs, EachHasOneDefaultButtonDistinctIdsAndControlsInside) {
  // The ids are listed by hand, so a new dialog gets these checks once its id is added here.
  for (unsigned id : {IDD_VERSION, IDD_OPTION, IDD_FIND, IDD_GOTO_LINE, IDD_RECOVERY, IDD_UNFINISHED_SAVE}) {
    const res::DialogResource* dialog = res::FindDialog(id);
    ASSERT_NE(dialog, nullptr) << id;
    EXPECT_EQ(dialog->fontFace, "ＭＳ Ｐゴシック");
    EXPECT_EQ(dialog->pointSize, 9);
    int defaults = 0;
    std::set<int> ids;
    for (const auto& control : dialog->controls) {
      if (control.kind == res::DialogControlResource::Kind::DefPushButton) ++defaults;
      // Labels may share IDC_STATIC because nothing looks them up by id; any other id must find a
      // single control.
      if (control.id != IDC_STATIC) {
        EXPECT_TRUE(ids.insert(control.id).second) << id << ": " << control.id;
      }
      // A control may touch the right edge but not cross it: x 100 with width 50 needs a dialog at
      // least 150 wide.
      EXPECT_LE(control.x + control.width, dialog->width) << id << ": " << control.text;
      // A combo box's height includes its drop-down list, which may reach below the dialog.
      if (control.kind != res::DialogControlResource::Kind::DropDownCombo) {
        EXPECT_LE(control.y + control.height, dialog->height) << id << ": " << control.text;
      }
    }
    // None is as wrong as two: without a default button the Enter key has nothing to press.
    EXPECT_EQ(defaults, 1) << id;
  }
  EXPECT_EQ(res::FindDialog(999), nullptr);
}

TEST(Dialogs, OptionsTabOrderIsOkCancelThenTheCheckBox) {
  const res::DialogResource* dialog = res::FindDialog(IDD_OPTION);
  ASSERT_NE(dialog, nullptr);
  std::vector<int> order;
  for (const auto& control : dialog->controls) order.push_back(control.id);
  // Controls are stored in tab order, so comparing their ids in sequence pins it. A control added
  // or moved changes the expected list.
  EXPECT_EQ(order, (std::vector<int>{IDOK, IDCANCEL, IDC_USE_GIF_EMOJI}));
  EXPECT_EQ(dialog->controls.front().kind, res::DialogControlResource::Kind::DefPushButton);
  EXPECT_EQ(dialog->controls.back().kind, res::DialogControlResource::Kind::AutoCheckBox);
}

TEST(Dialogs, GoToLineDialogTakesTheNumberFirstThenOkAndCancel) {
  const res::DialogResource* dialog = res::FindDialog(IDD_GOTO_LINE);
  ASSERT_NE(dialog, nullptr);
  std::vector<int> order;
  for (const auto& control : dialog->controls) order.push_back(control.id);
  // The label leads the list but takes no focus, so the first stop is the number field.
  EXPECT_EQ(order, (std::vector<int>{IDC_STATIC, IDC_GOTO_LINE_NUMBER, IDOK, IDCANCEL}));
  EXPECT_EQ(dialog->controls.at(1).kind, res::DialogControlResource::Kind::EditText);
  EXPECT_EQ(dialog->controls.at(2).kind, res::DialogControlResource::Kind::DefPushButton);
  EXPECT_EQ(dialog->controls.at(3).text, "ｷｬﾝｾﾙ");
  // The label's mnemonic leads to the number, the control after it.
  EXPECT_EQ(Mnemonic(dialog->controls.at(0).text), 'L');
}

TEST(Dialogs, FindDialogHidesItsOkButton) {
  const res::DialogResource* dialog = res::FindDialog(IDD_FIND);
  ASSERT_NE(dialog, nullptr);
  // One comparison covers both directions: OK must be hidden, and the other controls must be
  // visible.
  for (const auto& control : dialog->controls) EXPECT_EQ(control.visible, control.id != IDOK) << control.text;
}

TEST(Version, DialogShowsTheVersionOfTheVersionResource) {
  const res::VersionResource& version = res::ProductVersion();
  EXPECT_EQ(version.major, 1u);
  EXPECT_EQ(version.minor, 2u);
  EXPECT_EQ(version.build, 0u);
  EXPECT_EQ(version.revision, 0u);
  EXPECT_EQ(res::ShortVersionText(version), "1.20");
  const res::DialogResource* dialog = res::FindDialog(IDD_VERSION);
  ASSERT_NE(dialog, nullptr);
  // The version label is taken by position as the second control. Its text is compared with one
  // built from the version resource, so raising the version means changing the dialog too.
  EXPECT_EQ(dialog->controls.at(1).text, "Velmora Version " + res::ShortVersionText(version));
  const std::string dotted = std::to_string(version.major) + "." + std::to_string(version.minor) + "." +
                             std::to_string(version.build) + "." + std::to_string(version.revision);
  for (const auto& entry : res::VersionStrings())
    if (entry.name == "FileVersion" || entry.name == "ProductVersion") {
      EXPECT_EQ(entry.value, dotted) << entry.name;
    }
}
