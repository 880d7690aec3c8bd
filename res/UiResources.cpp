// The tables of the user interface: menu 128, accelerators 128, tool bar 128, the status-bar
// indicators, the dialogs and the version resource.
#include "res/UiResources.h"

#include <algorithm>

#include "res/resource.h"

namespace velmora::res {

// Keeps the user interface as read-only tables, with small helpers that look things up in them or
// turn entries into text. Each table function builds a local static on its first call and returns
// a reference to that one copy, so references stay valid while the program runs normally. Command
// numbers join the tables: a menu item, its accelerators and its tool bar button carry the same
// number. The key name in a menu text and the one built from an accelerator entry use the same
// spelling, so the two can be compared. Order inside the vectors carries meaning, as panes,
// pictures and tab stops follow it.
const std::vector<PopupMenuResource>& MainMenu() {
  using K = MenuItemResource::Kind;
  // One value copied into each place where a menu needs a dividing line. Its command is 0, so it
  // must never be looked up as a command.
  constexpr MenuItemResource separator{K::Separator, "", 0, false};
  // The last two values of an item are grayed and checkable. Most items leave checkable out and
  // get its default, false, so an item that shows a check mark must spell out both, as the tool
  // bar item does with false, true.
  static const std::vector<PopupMenuResource> menu = {
      {"ﾌｧｲﾙ(&F)",
       {{K::Command, "新規作成(&N)\tCtrl+N", ID_FILE_NEW, false},
        {K::Command, "開く(&O)...\tCtrl+O", ID_FILE_OPEN, false},
        {K::Command, "上書き保存(&S)\tCtrl+S", ID_FILE_SAVE, false},
        {K::Command, "名前を付けて保存(&A)...", ID_FILE_SAVE_AS, false},
        separator,
        {K::Command, "サイトの点検(&I)...", ID_FILE_CHECK_SITE, false},
        {K::Command, "サイトを書き出す(&E)...", ID_FILE_EXPORT_SITE, false},
        separator,
        {K::Command, "印刷(&P)...\tCtrl+P", ID_FILE_PRINT, false},
        separator,
        {K::Command, "最近使ったﾌｧｲﾙ", ID_FILE_MRU_FILE1, true},
        separator,
        {K::Command, "Orvane の終了(&X)", ID_APP_EXIT, false}}},
      {"編集(&E)",
       {{K::Command, "元に戻す(&U)\tCtrl+Z", ID_EDIT_UNDO, false},
        {K::Command, "やり直し(&Y)\tCtrl+Y", ID_EDIT_REDO_UNDONE, false},
        separator,
        {K::Command, "切り取り(&T)\tCtrl+X", ID_EDIT_CUT, false},
        {K::Command, "ｺﾋﾟｰ(&C)\tCtrl+C", ID_EDIT_COPY, false},
        {K::Command, "貼り付け(&P)\tCtrl+V", ID_EDIT_PASTE, false},
        separator,
        {K::Command, "検索(&F)\tCtrl+F", ID_EDIT_FIND, false},
        {K::Command, "置換(&R)\tCtrl+H", ID_EDIT_REPLACE, false},
        {K::Command, "行へ移動(&G)...\tCtrl+G", ID_EDIT_GOTO_LINE, false},
        separator,
        {K::Command, "すべて選択(&A)\tCtrl+A", ID_EDIT_SELECT_ALL, false}}},
      {"表示(&V)",
       {{K::Command, "ﾂｰﾙ ﾊﾞｰ(&T)", ID_VIEW_TOOLBAR, false, true},
        {K::Command, "ｽﾃｰﾀｽ ﾊﾞｰ(&S)", ID_VIEW_STATUS_BAR, false, true},
        separator,
        {K::Command, "ｵﾌﾟｼｮﾝ(&O)....", ID_VIEW_OPTION, false},
        separator,
        {K::Command, "行番号(&L)", ID_VIEW_LINE_NUMBERS, false, true},
        {K::Command, "色分け表示(&C)", ID_VIEW_SYNTAX_COLOURING, false, true},
        {K::Command, "右端で折り返す(&W)", ID_VIEW_WORD_WRAP, false, true},
        separator,
        {K::Command, "JavaScript を実行(&J)", ID_VIEW_PAGE_SCRIPTS, false, true},
        {K::Command, "入力が止まったら更新(&U)", ID_VIEW_REFRESH_ON_PAUSE, false, true},
        separator,
        {K::Command, "前のページ(&B)\tAlt+Left", ID_VIEW_PREVIOUS_PAGE, false},
        {K::Command, "次のページ(&N)\tAlt+Right", ID_VIEW_NEXT_PAGE, false},
        separator,
        {K::Command, "端末表示(&H)", ID_VIEW_HANDSET, false, true},
        {K::Submenu, "端末(&M)", ID_VIEW_HANDSET_MENU, false},
        separator,
        {K::Command, "絵文字ﾊﾟﾚｯﾄ(&P)", ID_VIEW_PICTOGRAM_PALETTE, false, true},
        {K::Command, "ページの点検(&K)\tF7", ID_VIEW_PAGE_CHECK, false, true}}},
      {"書式(&O)", {{K::Command, "ﾌｫﾝﾄ(&F)...", ID_FORMAT_FONT, false}}},
      {"ﾍﾙﾌﾟ(&H)",
       {{K::Command, "Orvane のﾊﾞｰｼﾞｮﾝ情報(&A)...", ID_APP_ABOUT, false},
        {K::Command, "Orvane ヘルプ(&H)", ID_HELP_HTML, false}}},
  };
  return menu;
}

// Takes what follows the first tab, so "新規作成(&N)\tCtrl+N" gives "Ctrl+N". The result is a view
// into the caller's text, not a copy, and must not outlive it.
std::string_view MenuItemKeyName(std::string_view itemText) {
  const std::size_t tab = itemText.find('\t');
  // The test for npos has to come first: npos + 1 wraps to 0, and substr would then return the
  // whole item text as a key name. A tab at the very end is fine, since substr at the text's
  // length gives an empty view.
  return tab == std::string_view::npos ? std::string_view{} : itemText.substr(tab + 1);
}

// Each key that MainMenu shows after a tab has an entry here with the same command, so a key
// changed in one place must be changed in the other. Several keys may share a command (Ctrl+C and
// Ctrl+Insert both copy), but no pair of modifiers and key occurs twice.
const std::vector<AcceleratorResource>& MainAccelerators() {
  // Ctrl+H opens the replace dialog, as the Replace item that shows the key does.
  static const std::vector<AcceleratorResource> table = {
      {FCONTROL, 'A', ID_EDIT_SELECT_ALL},
      {FCONTROL, 'C', ID_EDIT_COPY},
      {FCONTROL, 'F', ID_EDIT_FIND},
      {FCONTROL, 'H', ID_EDIT_REPLACE},
      {FCONTROL, 'N', ID_FILE_NEW},
      {FCONTROL, 'O', ID_FILE_OPEN},
      {FCONTROL, 'S', ID_FILE_SAVE},
      {FCONTROL, 'V', ID_EDIT_PASTE},
      {FALT, VK_BACK, ID_EDIT_UNDO},
      {FSHIFT, VK_DELETE, ID_EDIT_CUT},
      {0, VK_F3, ID_FIND_NEXT},
      {0, VK_F4, ID_EDIT_REDO},
      {0, VK_F6, ID_NEXT_PANE},
      {FSHIFT, VK_F6, ID_PREV_PANE},
      {FCONTROL, VK_INSERT, ID_EDIT_COPY},
      {FSHIFT, VK_INSERT, ID_EDIT_PASTE},
      {FCONTROL, 'X', ID_EDIT_CUT},
      {FCONTROL, 'Z', ID_EDIT_UNDO},
      // The editor's own keys, after the table above.
      {FCONTROL, 'G', ID_EDIT_GOTO_LINE},
      {FCONTROL, 'P', ID_FILE_PRINT},
      {FCONTROL, 'Y', ID_EDIT_REDO_UNDONE},
      {0, VK_F7, ID_VIEW_PAGE_CHECK},
      // Beside the table: help, and walking back and forth along the preview's links.
      {0, VK_F1, ID_HELP_HTML},
      {FALT, VK_LEFT, ID_VIEW_PREVIOUS_PAGE},
      {FALT, VK_RIGHT, ID_VIEW_NEXT_PAGE},
  };
  return table;
}

// Puts the modifiers first, in the fixed order Ctrl, Shift, Alt, and then the key. FCONTROL |
// FSHIFT with VK_F6 would give "Ctrl+Shift+F6", whatever order the flags were combined in. The
// spelling has to match the menu texts letter for letter.
std::string AcceleratorKeyName(const AcceleratorResource& accelerator) {
  std::string name;
  if (accelerator.modifiers & FCONTROL) name += "Ctrl+";
  if (accelerator.modifiers & FSHIFT) name += "Shift+";
  if (accelerator.modifiers & FALT) name += "Alt+";
  const unsigned key = accelerator.virtualKey;
  // Virtual keys of letters and digits equal their ASCII codes, so the number is the character
  // itself. Only upper case works: a lower-case 'p' is 0x70, the same number as VK_F1, and would
  // be named "F1".
  if ((key >= 'A' && key <= 'Z') || (key >= '0' && key <= '9')) {
    name += static_cast<char>(key);
  } else if (key >= VK_F1 && key <= VK_F24) {
    // Works because the function keys are numbered without gaps: VK_F6 is 0x75, and 0x75 - 0x70 +
    // 1 is 6.
    name += "F" + std::to_string(key - VK_F1 + 1);
  } else if (key == VK_BACK) {
    name += "Backspace";
  } else if (key == VK_INSERT) {
    name += "Insert";
  } else if (key == VK_DELETE) {
    name += "Delete";
  } else if (key == VK_LEFT) {
    name += "Left";
  } else if (key == VK_RIGHT) {
    name += "Right";
  } else {
    // None of the keys in MainAccelerators ends up here. A new kind of key needs its own branch
    // above, or its name becomes something like "Ctrl+?".
    name += "?";
  }
  return name;
}

// Separators take a place in the items but have no picture, so the two must be counted apart:
// ID_EDIT_CUT is item 4 but picture 3, counting from 0. A button put in or moved here needs the
// same change in the bitmap, or the later buttons show the wrong pictures.
const ToolBarResource& MainToolBar() {
  static const ToolBarResource bar = {16,
                                      15,
                                      {ID_FILE_NEW, ID_FILE_OPEN, ID_FILE_SAVE, ID_SEPARATOR, ID_EDIT_CUT,
                                       ID_EDIT_COPY, ID_EDIT_PASTE, ID_SEPARATOR, ID_APP_ABOUT}};
  return bar;
}

// The leading ID_SEPARATOR stands for the message pane here, not for a gap as it does in the tool
// bar. It must stay first, because the position in this list is the pane's number.
const std::vector<unsigned>& StatusIndicators() {
  static const std::vector<unsigned> indicators = {ID_SEPARATOR, ID_INDICATOR_KANA, ID_INDICATOR_CAPS,
                                                   ID_INDICATOR_NUM, ID_INDICATOR_SCRL};
  return indicators;
}

namespace {

// Used by both the version dialog and the LegalCopyright string. The dialog's control has noPrefix
// false, so a "&" in this text would be taken as a mnemonic mark there.
constexpr std::string_view kMakersNotice = "Copyright (C) 2024 Trellan";
constexpr std::string_view kDialogFont = "ＭＳ Ｐゴシック";

// Values are given by position, and the four flags at the end of a control are easily swapped
// without an error from the compiler. noPrefix is true for the recovery, unfinished-save and
// progress messages, so that a "&" in a text put there, such as a path, is shown as it is. An
// icon's text is its number in decimal. In the find dialog the OK button is hidden and
// IDC_FIND_DOWN is the default button. Moving a control within its list also changes the tab
// order.
const std::vector<DialogResource>& Dialogs() {
  using K = DialogControlResource::Kind;
  // kind, id, text, x, y, width, height, visible, tab stop, group, no prefix
  static const std::vector<DialogResource> dialogs = {
      {IDD_VERSION,
       "Velmoraのﾊﾞｰｼﾞｮﾝ情報",
       235,
       55,
       kDialogFont,
       9,
       {{K::Icon, IDC_STATIC, "128", 11, 17, 20, 20, true, false, false, false},
        {K::StaticText, IDC_STATIC, "Velmora Version 1.20", 40, 10, 119, 8, true, false, true, true},
        {K::StaticText, IDC_STATIC, kMakersNotice, 40, 25, 119, 8, true, false, true, false},
        {K::DefPushButton, IDOK, "OK", 178, 7, 50, 14, true, true, true, false}}},
      {IDD_OPTION,
       "Orvane - 動作設定",
       149,
       61,
       kDialogFont,
       9,
       {{K::DefPushButton, IDOK, "OK", 14, 40, 50, 14, true, true, false, false},
        {K::PushButton, IDCANCEL, "ｷｬﾝｾﾙ", 86, 40, 50, 14, true, true, false, false},
        {K::AutoCheckBox, IDC_USE_GIF_EMOJI, "I-mode 絵文字を表示する", 7, 17, 91, 10, true, true, false,
         false}}},
      {IDD_FIND,
       "検索",
       183,
       69,
       kDialogFont,
       9,
       {{K::PushButton, IDOK, "OK", 70, 48, 50, 14, false, true, false, false},
        {K::PushButton, IDCANCEL, "閉じる", 126, 48, 50, 14, true, true, false, false},
        {K::DefPushButton, IDC_FIND_DOWN, "検索(下) F3", 126, 7, 50, 14, true, true, false, false},
        {K::PushButton, IDC_FIND_UP, "検索(上) F3", 126, 27, 50, 14, true, true, false, false},
        {K::StaticText, IDC_STATIC, "検索文字", 7, 14, 28, 8, true, false, true, false},
        {K::DropDownCombo, IDC_FIND_TEXT, "", 43, 13, 71, 79, true, true, false, false}}},
      {IDD_GOTO_LINE,
       "行へ移動",
       180,
       62,
       kDialogFont,
       9,
       {{K::StaticText, IDC_STATIC, "行番号(&L):", 7, 7, 100, 8, true, false, true, false},
        {K::EditText, IDC_GOTO_LINE_NUMBER, "", 7, 18, 166, 14, true, true, false, false},
        {K::DefPushButton, IDOK, "OK", 67, 41, 50, 14, true, true, true, false},
        {K::PushButton, IDCANCEL, "ｷｬﾝｾﾙ", 123, 41, 50, 14, true, true, false, false}}},
      {IDD_SITE_EXPORT,
       "ｻｲﾄの書き出し",
       300,
       118,
       kDialogFont,
       9,
       {{K::StaticText, IDC_STATIC, "書き出すｻｲﾄのﾌｫﾙﾀﾞ(&S):", 7, 7, 230, 8, true, false, true, false},
        {K::EditText, IDC_EXPORT_SOURCE, "", 7, 18, 230, 14, true, true, false, false},
        {K::PushButton, IDC_EXPORT_SOURCE_BROWSE, "参照(&B)...", 243, 18, 50, 14, true, true, false, false},
        {K::StaticText, IDC_STATIC, "書き出し先のﾌｫﾙﾀﾞ (新しいﾌｫﾙﾀﾞか空のﾌｫﾙﾀﾞ)(&T):", 7, 39, 230, 8, true, false, true, false},
        {K::EditText, IDC_EXPORT_TARGET, "", 7, 50, 230, 14, true, true, false, false},
        {K::PushButton, IDC_EXPORT_TARGET_BROWSE, "参照(&R)...", 243, 50, 50, 14, true, true, false, false},
        {K::AutoCheckBox, IDC_EXPORT_EMOJI, "絵文字を Unicode の絵文字にする (ないものは画像)(&U)", 7, 73, 286, 10, true, true,
         true, false},
        {K::DefPushButton, IDOK, "書き出す", 187, 97, 50, 14, true, true, true, false},
        {K::PushButton, IDCANCEL, "ｷｬﾝｾﾙ", 243, 97, 50, 14, true, true, false, false}}},
      {IDD_SITE_PROGRESS,
       "",
       240,
       62,
       kDialogFont,
       9,
       {{K::StaticText, IDC_SITE_PROGRESS_TEXT, "", 7, 7, 226, 8, true, false, true, true},
        {K::ProgressBar, IDC_SITE_PROGRESS_BAR, "", 7, 20, 226, 10, true, false, false, false},
        {K::PushButton, IDCANCEL, "ｷｬﾝｾﾙ", 183, 41, 50, 14, true, true, true, false}}},
      {IDD_RECOVERY,
       "保存されていない変更",
       300,
       121,
       kDialogFont,
       9,
       {{K::Icon, IDC_STATIC, "128", 11, 10, 20, 20, true, false, false, false},
        {K::StaticText, IDC_RECOVERY_MESSAGE, "", 40, 10, 252, 84, true, false, true, true},
        {K::DefPushButton, IDC_RECOVERY_RESTORE, "復元(&R)", 40, 100, 50, 14, true, true, true, false},
        {K::PushButton, IDC_RECOVERY_OPEN_NEW, "新しいﾍﾟｰｼﾞで開く(&N)", 94, 100, 90, 14, true, true, false, false},
        {K::PushButton, IDC_RECOVERY_DISCARD, "破棄(&D)", 188, 100, 50, 14, true, true, false, false},
        {K::PushButton, IDCANCEL, "後で(&L)", 242, 100, 50, 14, true, true, false, false}}},
      {IDD_UNFINISHED_SAVE,
       "保存が途中で終わりました",
       300,
       121,
       kDialogFont,
       9,
       {{K::Icon, IDC_STATIC, "128", 11, 10, 20, 20, true, false, false, false},
        {K::StaticText, IDC_UNFINISHED_SAVE_MESSAGE, "", 40, 10, 252, 84, true, false, true, true},
        {K::DefPushButton, IDC_UNFINISHED_SAVE_COMPLETE, "完了(&C)", 40, 100, 50, 14, true, true, true, false},
        {K::PushButton, IDC_UNFINISHED_SAVE_OPEN_NEW, "新しいﾍﾟｰｼﾞで開く(&N)", 94, 100, 90, 14, true, true, false, false},
        {K::PushButton, IDCANCEL, "後で(&L)", 188, 100, 50, 14, true, true, false, false}}},
  };
  return dialogs;
}

}  // namespace

// Searches the list from the front and returns the first match, so ids must stay unique. The
// pointer leads into the static table: callers must test it for nullptr and must not delete it.
const DialogResource* FindDialog(unsigned id) {
  const auto& dialogs = Dialogs();
  const auto it = std::find_if(dialogs.begin(), dialogs.end(), [id](const DialogResource& d) { return d.id == id; });
  return it == dialogs.end() ? nullptr : &*it;
}

// The text form of the version, used for both FileVersion and ProductVersion in VersionStrings.
constexpr std::string_view kVersionText = "1.2.0.0";
#ifdef VELMORA_PROJECT_VERSION
static_assert(std::string_view(VELMORA_PROJECT_VERSION) == kVersionText,
              "the version resource and the project's version in CMakeLists.txt differ");
#endif

// These numbers are written apart from kVersionText, and the assertion above does not look at
// them. A new version means changing both, as well as the "1.20" spelled out in the IDD_VERSION
// dialog.
const VersionResource& ProductVersion() {
  static const VersionResource version = {1, 2, 0, 0};
  return version;
}

std::string ShortVersionText(const VersionResource& version) {
  // There is no dot between minor and build: 1, 2, 0 becomes "1." + "2" + "0", that is "1.20". The
  // revision is left out.
  return std::to_string(version.major) + "." + std::to_string(version.minor) + std::to_string(version.build);
}

// The values are views of literals and of the constants above, so they stay valid as long as the
// program runs.
const std::vector<VersionStringResource>& VersionStrings() {
  static const std::vector<VersionStringResource> strings = {
      {"CompanyName", "Trellan"},
      {"FileDescription", "Velmora i-mode JSP ｴﾃﾞｨﾀ"},
      {"FileVersion", kVersionText},
      {"InternalName", "Velmora"},
      {"LegalCopyright", kMakersNotice},
      {"OriginalFilename", "velmora"},
      {"ProductName", "Velmora"},
      {"ProductVersion", kVersionText},
  };
  return strings;
}

}  // namespace velmora::res
