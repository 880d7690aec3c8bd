// The user interface as data: main menu, accelerator table, tool bar, status-bar indicators and
// dialog templates, all found by number. ui/resources/ResourceUi.h turns them into wx objects. Texts are
// UTF-8; commands are the numbers of res/resource.h.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace velmora::res {

struct MenuItemResource {
  // A submenu's items are made while the program runs (the handsets); `command` names it.
  enum class Kind { Command, Separator, Submenu };
  Kind kind;
  std::string_view text;  // with "&" mnemonics and "\t" before the key name
  unsigned command;       // 0 for a separator
  bool grayed;            // stored grayed (only the recent-file placeholder)
  bool checkable = false;  // carries a check mark at run time (the bar toggles); stored unchecked
};

struct PopupMenuResource {
  std::string_view text;
  std::vector<MenuItemResource> items;
};

// Menu 128, pop-ups in menu-bar order.
const std::vector<PopupMenuResource>& MainMenu();

// The key name an item text shows after its tab ("Ctrl+N"); empty when it shows none.
std::string_view MenuItemKeyName(std::string_view itemText);

// Modifier flags as the accelerator table stores them.
inline constexpr unsigned FSHIFT = 0x04;
inline constexpr unsigned FCONTROL = 0x08;
inline constexpr unsigned FALT = 0x10;

// Virtual keys used by the accelerators; a letter is its upper-case character.
inline constexpr unsigned VK_BACK = 0x08;
inline constexpr unsigned VK_LEFT = 0x25;
inline constexpr unsigned VK_RIGHT = 0x27;
inline constexpr unsigned VK_INSERT = 0x2D;
inline constexpr unsigned VK_DELETE = 0x2E;
inline constexpr unsigned VK_F1 = 0x70;  // F1..F24 follow in order
inline constexpr unsigned VK_F3 = 0x72;
inline constexpr unsigned VK_F4 = 0x73;
inline constexpr unsigned VK_F6 = 0x75;
inline constexpr unsigned VK_F7 = 0x76;
inline constexpr unsigned VK_F24 = 0x87;

struct AcceleratorResource {
  unsigned modifiers;  // FSHIFT | FCONTROL | FALT
  unsigned virtualKey;
  unsigned command;
};

// Accelerator table 128, in stored order: the eighteen entries of the program's table, then the
// editor's own (Ctrl+G, Ctrl+P, Ctrl+Y, F7, F1, Alt+Left, Alt+Right). Every entry is a
// virtual-key entry that does not invert its menu item.
const std::vector<AcceleratorResource>& MainAccelerators();

// The key as a menu item names it: "Ctrl+N", "Shift+F6", "Alt+Backspace", "Ctrl+Insert",
// "Alt+Left".
std::string AcceleratorKeyName(const AcceleratorResource& accelerator);

struct ToolBarResource {
  int buttonWidth;
  int buttonHeight;
  std::vector<unsigned> items;  // command numbers, 0 for a separator
};

// Tool bar 128. Its pictures are bitmap 128: one buttonWidth x buttonHeight picture per button,
// side by side in button order (separators have none).
const ToolBarResource& MainToolBar();

// The five status-bar panes: message pane (0), then Kana, Caps, Num and Scroll lock.
const std::vector<unsigned>& StatusIndicators();

struct DialogControlResource {
  enum class Kind { Icon, StaticText, PushButton, DefPushButton, AutoCheckBox, DropDownCombo, EditText, ProgressBar };
  Kind kind;
  int id;                 // IDOK, IDCANCEL, IDC_STATIC or a control id
  std::string_view text;  // the icon id in decimal for Kind::Icon
  int x, y, width, height;  // dialog units
  bool visible;
  bool tabStop;
  bool group;
  bool noPrefix;
};

struct DialogResource {
  unsigned id;
  std::string_view caption;
  int width, height;  // dialog units
  std::string_view fontFace;
  int pointSize;
  std::vector<DialogControlResource> controls;  // template order, which is the tab order
};

// The dialog template with that id, or nullptr.
const DialogResource* FindDialog(unsigned id);

// File and product version of the executable.
struct VersionResource {
  unsigned major, minor, build, revision;
};
const VersionResource& ProductVersion();

// The version as the version dialog shows it: 1.2.0.0 is "1.20".
std::string ShortVersionText(const VersionResource& version);

// The string block of the version resource (Japanese, Unicode: 041104B0), in stored order.
struct VersionStringResource {
  std::string_view name;
  std::string_view value;
};
const std::vector<VersionStringResource>& VersionStrings();

}  // namespace velmora::res
