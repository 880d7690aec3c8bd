// Registration of the editor and its page type with the user's desktop, after the freedesktop.org
// conventions: a desktop entry that opens and prints pages, the page type for "*.jsp" with its
// icon, and the page type's default application.
//
// Everything goes into the user's own directories, never the system's:
//   $XDG_DATA_HOME/applications/velmora.desktop       the editor, with a print action
//   $XDG_DATA_HOME/icons/hicolor/NxN/mimetypes/...   icon 129, the page icon
//   $XDG_DATA_HOME/icons/hicolor/NxN/apps/...        icon 128, the editor's icon
//   $XDG_DATA_HOME/mime/packages/velmora.xml         the page type, when no other defines *.jsp
//   $XDG_CONFIG_HOME/mimeapps.list                   the page type's default: the editor
// The last two, and the page type in the desktop entry, are written only while no other program
// owns the page type; an association that another program set is left alone.
#pragma once

#include <string>
#include <vector>

#include "desktop/HelperTools.h"

namespace velmora::desktop {

// The base directories of the XDG Base Directory conventions.
struct DesktopDirs {
  std::string dataHome;                      // $XDG_DATA_HOME, ~/.local/share when unset
  std::vector<std::string> dataDirs;         // $XDG_DATA_DIRS, /usr/local/share:/usr/share
  std::string configHome;                    // $XDG_CONFIG_HOME, ~/.config
  std::vector<std::string> configDirs;       // $XDG_CONFIG_DIRS, /etc/xdg
  std::vector<std::string> currentDesktops;  // $XDG_CURRENT_DESKTOP, in lower case

  static DesktopDirs FromEnvironment();
};

// A square PNG picture of one size.
struct IconFile {
  int size = 0;
  std::string pngPath;
};

// What the registration says about the editor.
struct ShellRegistration {
  std::string executablePath;          // absolute
  std::string typeName = "JspDocument";  // the page type's description
  std::string printActionName = "印刷";
  std::vector<IconFile> documentIcons;  // icon 129
  std::vector<IconFile> appIcons;       // icon 128
};

// The pictures `themeDir`/NxN/`context`/`name`.png that exist, smallest first.
std::vector<IconFile> FindIconFiles(const std::string& themeDir, const std::string& context, const std::string& name);

// The program's name for everything of its own on the desktop (its folders, its window class),
// whatever name it was started by: a link or launcher named "fonts" must not make the user's
// fonts folder the program's.
inline constexpr const char* kProgramName = "velmora";

inline constexpr const char* kDesktopId = "velmora.desktop";
inline constexpr const char* kOwnMimeType = "text/x-jsp";
inline constexpr const char* kDocumentIconName = "velmora-jsp";
inline constexpr const char* kAppIconName = "velmora";

// The MIME type that files named "*.jsp" have: one that another package defines, else ours.
std::string FindPageMimeType(const DesktopDirs& dirs);

// The default application for `mimeType` as the desktop resolves it: the first installed entry
// of the "Default Applications" groups of the mimeapps.list files in their order, else the first
// installed desktop entry that lists the type. "velmora.desktop" counts as installed. Empty when
// there is none.
std::string FindDefaultApplication(const DesktopDirs& dirs, const std::string& mimeType);

// The folder of the program's own data, $XDG_DATA_HOME/velmora, where the browser engine keeps
// what it stores between runs.
std::string ProgramDataFolder(const DesktopDirs& dirs);

// Removes that folder and everything in it, as unregistering does; nothing else in the user's
// data directory is touched.
void RemoveProgramData(const DesktopDirs& dirs);

// `argument` as one argument of a desktop entry's Exec key, quoted and escaped.
std::string QuoteExecArgument(const std::string& argument);

// The desktop entry; `mimeType` empty leaves the MimeType key out.
std::string DesktopEntryText(const ShellRegistration& registration, const std::string& mimeType);

}  // namespace velmora::desktop

// Writes the registration (at every start; files that already hold the right content are not
// touched). The first write that fails ends it, silently. Afterwards the desktop's caches of
// the user's directories are brought up to date through `run`.
void RegisterShellFileTypes(const velmora::desktop::DesktopDirs& dirs,
                            const velmora::desktop::ShellRegistration& registration,
                            const velmora::desktop::RunTool& run = velmora::desktop::RunToolIgnoringFailure);

// Removes what RegisterShellFileTypes wrote: the desktop entry, the icons and every mention of
// the editor in the user's mimeapps.list; the page type only while no other program owns it.
// Folders and caches left with nothing else in them go too.
void UnregisterShellFileTypes(const velmora::desktop::DesktopDirs& dirs,
                              const velmora::desktop::RunTool& run = velmora::desktop::RunToolIgnoringFailure);
