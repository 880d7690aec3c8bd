/*
 * Registers the program with a freedesktop.org desktop as an editor of *.jsp pages, and takes that
 * registration out again. Both directions first work out which MIME type the desktop gives such
 * pages and which application opens it by default, and from that whether the type may be claimed
 * or belongs to another program. Registering compares every file with what is on disk, so a
 * repeated run with nothing changed writes nothing and starts no tool. The helpers share no state:
 * all places come from DesktopDirs, and the database tools are started through the caller's
 * RunTool.
 */
#include "desktop/DesktopRegistration.h"

#include <pwd.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <set>
#include <string_view>
#include <system_error>

#include "platform/PageFile.h"
#include "text/IniLines.h"
#include "text/MarkupEscape.h"

namespace fs = std::filesystem;

namespace velmora::desktop {
namespace {

// ---- files ---------------------------------------------------------------------------------

std::optional<std::string> ReadWholeFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  // A file that cannot be opened gives nothing, which callers can tell from an empty file, which
  // gives an empty string.
  if (!in) return std::nullopt;
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Unchanged is kept apart from Written because the database tools are run only after a real
// change.
enum class WriteOutcome { Unchanged, Written, Failed };

// How a file of the registration is written: flushed, as the user's own mimeapps.list, which
// holds other programs' associations too; or not, as the registration's own files, which the
// next start simply writes again when a crash lost them (their folders flushed once at the end).
enum class Durability { Flushed, RedoneWhenLost };

// Writes `content` to `path` unless it already holds exactly that, making its folders first.
WriteOutcome WriteIfDifferent(const std::string& path, const std::string& content, Durability durability) {
  // A missing file reads as nothing and so never equals `content`, not even an empty one: it is
  // always written.
  if (ReadWholeFile(path) == content) return WriteOutcome::Unchanged;
  std::error_code error;
  fs::create_directories(fs::path(path).parent_path(), error);
  // The error code is tested, not the result, because create_directories also returns false when
  // the folders already exist.
  if (error) return WriteOutcome::Failed;
  const FileError written = durability == Durability::Flushed ? WriteFileAtomically(path, content)
                                                              : WriteNewFile(path, content, IfFileExists::Replace);
  return written == FileError::None ? WriteOutcome::Written : WriteOutcome::Failed;
}

// True only when something was there and is now gone; a missing file gives false. Callers use this
// to decide whether a database needs refreshing or folders need pruning.
bool RemoveFile(const std::string& path) {
  std::error_code error;
  return fs::remove(path, error);
}

// Removes `dir` and its parents while they are empty, stopping below `top`.
void PruneEmptyFolders(fs::path dir, const fs::path& top) {
  std::error_code error;
  // Both paths are normalized because the loop compares them as text. With top /h/share and dir
  // /h/share/icons/hicolor/48x48/apps, it removes apps, 48x48, hicolor and icons as long as each
  // is empty, and stops at /h/share.
  const fs::path stop = top.lexically_normal();
  dir = dir.lexically_normal();
  // The length test ends the climb even if `dir` never was below `top`: a path no longer than
  // `top` is not touched. A folder that is missing or cannot be read sets `error` and ends it too.
  while (dir != stop && dir.native().size() > stop.native().size() && fs::is_empty(dir, error) && !error) {
    if (!fs::remove(dir, error) || error) break;
    dir = dir.parent_path();
  }
}

bool HasFileEnding(const fs::path& dir, std::string_view ending) {
  std::error_code error;
  // With a missing folder the iterator starts out with an error, so the loop is not entered and
  // the answer is false.
  for (fs::recursive_directory_iterator it(dir, error), end; !error && it != end; it.increment(error)) {
    const std::string name = it->path().filename().string();
    // The length is tested first because compare would throw if the start position, computed by an
    // unsigned subtraction, wrapped around.
    if (it->is_regular_file(error) && name.size() >= ending.size() &&
        name.compare(name.size() - ending.size(), ending.size(), ending) == 0)
      return true;
  }
  return false;
}

// ---- text ----------------------------------------------------------------------------------

std::string_view Trim(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r')) text.remove_suffix(1);
  // The view still points into the caller's text, so it must not outlive it. A carriage return is
  // cut only at the end, where a CR LF line would leave it.
  return text;
}

std::vector<std::string> SplitList(std::string_view value, char separator) {
  std::vector<std::string> items;
  while (!value.empty()) {
    const std::size_t end = value.find(separator);
    const std::string_view item = Trim(value.substr(0, end));
    // Empty items are dropped, so "a.desktop; ;b.desktop;" gives two items and the usual closing
    // separator adds none.
    if (!item.empty()) items.emplace_back(item);
    if (end == std::string_view::npos) break;
    value.remove_prefix(end + 1);
  }
  return items;
}

std::vector<std::string> SplitLines(std::string_view text) {
  const std::vector<std::string_view> lines = ini::SplitLines(text);
  // The views are copied into strings of their own so that the edits below can replace and insert
  // lines independently of the text they came from.
  return std::vector<std::string>(lines.begin(), lines.end());
}

std::string JoinLines(const std::vector<std::string>& lines) {
  std::string text;
  // The last line gets a line feed too, so a text that lacked one at its end comes back with it.
  for (const std::string& line : lines) text += line + "\n";
  return text;
}

bool IsGroupHeader(std::string_view line) { return ini::ClassifyLine(line).kind == ini::LineKind::Group; }

bool IsGroupHeaderOf(std::string_view line, std::string_view group) {
  const ini::Line read = ini::ClassifyLine(line);
  return read.kind == ini::LineKind::Group && read.name == group;
}

// Splits "key=value"; nothing for comments, blank lines and group headers.
std::optional<std::pair<std::string, std::string>> KeyValue(std::string_view line) {
  const ini::Line read = ini::ClassifyLine(line);
  if (read.kind != ini::LineKind::Entry) return std::nullopt;
  // Copies are returned, so the pair stays valid after the line it was read from is gone.
  return std::pair<std::string, std::string>(read.name, Trim(read.value));
}

// The keys of group `group` of a desktop-entry style file; of a key given twice, the first.
std::map<std::string, std::string> ReadGroup(std::string_view text, std::string_view group) {
  std::map<std::string, std::string> keys;
  bool inGroup = false;
  for (const std::string_view line : ini::SplitLines(text)) {
    if (IsGroupHeader(line)) {
      // Decided anew at each header, so the keys of a group that appears twice in the file are
      // gathered from both places.
      inGroup = IsGroupHeaderOf(line, group);
    } else if (inGroup) {
      // emplace leaves a key that is already there alone, which is what makes the first of two
      // win.
      if (auto keyValue = KeyValue(line)) keys.emplace(std::move(*keyValue));
    }
  }
  return keys;
}

// A string value of a desktop entry, escaped.
std::string EscapeValue(std::string_view value) {
  std::string escaped;
  for (char c : value) {
    switch (c) {
      // The backslash itself must be doubled, or a path holding a backslash followed by n would be
      // read back as a line feed.
      case '\\': escaped += "\\\\"; break;
      case '\n': escaped += "\\n"; break;
      case '\t': escaped += "\\t"; break;
      case '\r': escaped += "\\r"; break;
      default: escaped += c;
    }
  }
  return escaped;
}

bool EqualsIgnoringAsciiCase(std::string_view a, std::string_view b) {
  // The sizes are compared first because this form of std::equal reads as many characters from `b`
  // as `a` has. Only A to Z are folded, whatever the locale.
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
           return lower(x) == lower(y);
         });
}

// ---- places --------------------------------------------------------------------------------

std::vector<std::string> ApplicationDirs(const DesktopDirs& dirs) {
  // The user's folder comes first; InstalledEntries and MimeAppsLists both rely on this order for
  // precedence.
  std::vector<std::string> result{dirs.dataHome + "/applications"};
  for (const std::string& dir : dirs.dataDirs) result.push_back(dir + "/applications");
  return result;
}

// The mimeapps.list files in the order in which the desktop consults them.
std::vector<std::string> MimeAppsLists(const DesktopDirs& dirs) {
  std::vector<std::string> lists;
  // Within one folder the desktop's own lists come before the general one: with the desktops
  // "ubuntu" and "gnome", ubuntu-mimeapps.list, then gnome-mimeapps.list, then mimeapps.list.
  auto add = [&](const std::string& dir) {
    for (const std::string& desktop : dirs.currentDesktops) lists.push_back(dir + "/" + desktop + "-mimeapps.list");
    lists.push_back(dir + "/mimeapps.list");
  };
  add(dirs.configHome);
  for (const std::string& dir : dirs.configDirs) add(dir);
  for (const std::string& dir : ApplicationDirs(dirs)) add(dir);
  return lists;
}

std::string DesktopEntryPath(const DesktopDirs& dirs) { return dirs.dataHome + "/applications/" + kDesktopId; }
std::string UserMimeAppsList(const DesktopDirs& dirs) { return dirs.configHome + "/mimeapps.list"; }
std::string MimePackagePath(const DesktopDirs& dirs) { return dirs.dataHome + "/mime/packages/velmora.xml"; }
std::string IconThemeDir(const DesktopDirs& dirs) { return dirs.dataHome + "/icons/hicolor"; }

// Size 48 in context "apps" gives .../hicolor/48x48/apps/<name>.png, the same layout that
// FindIconFiles reads and RemoveIcons clears.
std::string IconPath(const DesktopDirs& dirs, int size, const char* context, const char* name) {
  const std::string sizeDir = std::to_string(size) + "x" + std::to_string(size);
  return IconThemeDir(dirs) + "/" + sizeDir + "/" + context + "/" + name + ".png";
}

// Installed desktop entries by id, each with the types it lists; the first directory that holds
// an id decides about it (a user's copy hides the system's).
struct InstalledEntry {
  std::string id;
  std::vector<std::string> mimeTypes;
  // A hidden entry stays in the list and still claims its id, so a user's copy with Hidden=true
  // switches off the system's entry of that id; callers must skip it themselves.
  bool hidden = false;
};

std::vector<InstalledEntry> InstalledEntries(const DesktopDirs& dirs) {
  std::vector<InstalledEntry> entries;
  std::map<std::string, bool> seen;
  for (const std::string& dir : ApplicationDirs(dirs)) {
    std::vector<std::pair<std::string, fs::path>> found;
    std::error_code error;
    for (fs::recursive_directory_iterator it(dir, error), end; !error && it != end; it.increment(error)) {
      if (it->path().extension() != ".desktop" || !it->is_regular_file(error)) continue;
      // The id is the path below the applications folder with '/' turned into '-':
      // kde/viewer.desktop becomes kde-viewer.desktop.
      std::string id = it->path().lexically_relative(dir).string();
      std::replace(id.begin(), id.end(), '/', '-');
      found.emplace_back(std::move(id), it->path());
    }
    // Directory order is unspecified. Sorting makes the result the same on every run, which
    // matters because FindDefaultApplication takes the first entry that fits.
    std::sort(found.begin(), found.end());
    for (const auto& [id, path] : found) {
      // Looking up an unknown id adds it as false, so only an id met earlier, in this folder or
      // one before it, is skipped.
      if (seen[id]) continue;
      seen[id] = true;
      // An entry that cannot be read counts as one without types and not hidden, and still hides
      // the same id in later folders.
      const auto keys = ReadGroup(ReadWholeFile(path).value_or(""), "Desktop Entry");
      InstalledEntry entry{id, {}, false};
      if (auto it = keys.find("MimeType"); it != keys.end()) entry.mimeTypes = SplitList(it->second, ';');
      if (auto it = keys.find("Hidden"); it != keys.end()) entry.hidden = it->second == "true";
      entries.push_back(std::move(entry));
    }
  }
  return entries;
}

// ---- mimeapps.list edits -------------------------------------------------------------------

constexpr std::string_view kDefaultGroup = "Default Applications";

// `text` with `id` first among the defaults of `mimeType`.
std::string WithDefaultApplication(const std::string& text, const std::string& mimeType, const std::string& id) {
  std::vector<std::string> lines = SplitLines(text);
  std::optional<std::size_t> groupStart;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (IsGroupHeaderOf(lines[i], kDefaultGroup)) {
      groupStart = i;
      break;
    }
  }
  if (!groupStart) {
    // A blank line sets the new group off from what stands before it, unless the text is empty or
    // already ends in one.
    if (!lines.empty() && !Trim(lines.back()).empty()) lines.emplace_back();
    lines.push_back("[" + std::string(kDefaultGroup) + "]");
    lines.push_back(mimeType + "=" + id + ";");
    return JoinLines(lines);
  }
  // The place for a new key moves behind each entry of the group, so the key lands after the last
  // entry and before blank lines that separate the next group. With the header at 0, entries at 1
  // and 2 and a blank line at 3, it is inserted at 3.
  std::size_t insertAt = *groupStart + 1;
  for (std::size_t i = *groupStart + 1; i < lines.size() && !IsGroupHeader(lines[i]); ++i) {
    const auto keyValue = KeyValue(lines[i]);
    if (!keyValue) continue;
    insertAt = i + 1;
    if (keyValue->first != mimeType) continue;
    // Our id goes to the front and the others keep their order behind it; an earlier mention of it
    // is dropped, not repeated: "a;ours;b;" becomes "ours;a;b;".
    std::string value = id + ";";
    for (const std::string& other : SplitList(keyValue->second, ';'))
      if (other != id) value += other + ";";
    lines[i] = mimeType + "=" + value;
    return JoinLines(lines);
  }
  lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(insertAt), mimeType + "=" + id + ";");
  return JoinLines(lines);
}

// `text` with `id` taken out of every list; keys and groups left empty go, with the blank line
// before a group that goes.
std::string WithoutApplication(const std::string& text, const std::string& id) {
  // Two passes: the first takes the id out of the lists and drops keys left without a value, the
  // second drops groups that then hold nothing. The groups can only be judged once the keys are
  // gone.
  std::vector<std::string> kept;
  for (const std::string& line : SplitLines(text)) {
    const auto keyValue = KeyValue(line);
    // Comments, blank lines and headers pass through as they are, and so do entries that do not
    // name the id, so their spacing is preserved.
    if (!keyValue) {
      kept.push_back(line);
      continue;
    }
    const std::vector<std::string> ids = SplitList(keyValue->second, ';');
    if (std::find(ids.begin(), ids.end(), id) == ids.end()) {
      kept.push_back(line);
      continue;
    }
    std::string value;
    for (const std::string& other : ids)
      if (other != id) value += other + ";";
    if (!value.empty()) kept.push_back(keyValue->first + "=" + value);
  }
  std::vector<std::string> result;
  for (std::size_t i = 0; i < kept.size(); ++i) {
    if (IsGroupHeader(kept[i])) {
      std::size_t next = i + 1;
      while (next < kept.size() && Trim(kept[next]).empty()) ++next;
      // Only blank lines up to the next header or the end make a group empty; a comment in it
      // keeps it.
      if (next == kept.size() || IsGroupHeader(kept[next])) {
        while (!result.empty() && Trim(result.back()).empty()) result.pop_back();
        // The loop's own increment then lands on `next`. With "[A]", "" and "[B]" left, `next` is
        // 2, `i` becomes 1, and the walk goes on at "[B]".
        i = next - 1;
        continue;
      }
    }
    result.push_back(kept[i]);
  }
  return JoinLines(result);
}

bool HoldsNothing(const std::string& text) {
  for (const std::string& line : SplitLines(text))
    if (!Trim(line).empty()) return false;
  return true;
}

std::string MimePackageText(const ShellRegistration& registration) {
  // The type name is escaped because it is caller's text placed inside XML, where a bare '&' or
  // '<' would make the package unreadable.
  std::string text =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      "<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n"
      "  <mime-type type=\"" + std::string(kOwnMimeType) + "\">\n"
      "    <comment>" + EscapeMarkup(registration.typeName) + "</comment>\n"
      "    <sub-class-of type=\"text/plain\"/>\n";
  // The icon is named only when there are pictures for it, so the type does not point at an icon
  // that was never installed.
  if (!registration.documentIcons.empty()) text += "    <icon name=\"" + std::string(kDocumentIconName) + "\"/>\n";
  text +=
      "    <glob pattern=\"*.jsp\"/>\n"
      "  </mime-type>\n"
      "</mime-info>\n";
  return text;
}

// The files that update-mime-database makes from the packages.
bool IsGeneratedMimeFile(const fs::path& path) {
  static const char* const names[] = {"aliases", "generic-icons", "globs",  "globs2",   "icons",        "magic",
                                      "mime.cache", "subclasses",  "treemagic", "types", "XMLnamespaces", "version"};
  const std::string name = path.filename().string();
  return std::any_of(std::begin(names), std::end(names), [&](const char* generated) { return name == generated; });
}

// When no package is left, the user's type database describes nothing: remove what
// update-mime-database made, and nothing else, instead of running it.
void RemoveEmptyMimeDatabase(const DesktopDirs& dirs) {
  const fs::path mimeDir = dirs.dataHome + "/mime";
  std::error_code error;
  // If the folder does not exist the iterator is at its end at once, and nothing happens.
  for (const auto& entry : fs::directory_iterator(mimeDir, error)) {
    std::error_code entryError;
    if (entry.is_regular_file(entryError) && IsGeneratedMimeFile(entry.path())) {
      fs::remove(entry.path(), entryError);
    } else if (entry.is_directory(entryError) && entry.path().filename() != "packages") {
      // One folder per media type, holding one XML file per type.
      bool onlyTypeFiles = true;
      for (const auto& file : fs::directory_iterator(entry.path(), entryError))
        onlyTypeFiles = onlyTypeFiles && file.is_regular_file() && file.path().extension() == ".xml";
      // One file of another kind, or a subfolder, keeps the whole media type folder; a folder that
      // could not be listed is kept as well.
      if (onlyTypeFiles && !entryError) fs::remove_all(entry.path(), entryError);
    }
  }
  // This climbs through the mime folder too, but stops at once if there is no packages folder; the
  // second call covers that case.
  PruneEmptyFolders(mimeDir / "packages", dirs.dataHome);
  PruneEmptyFolders(mimeDir, dirs.dataHome);
}

void RemoveIcons(const DesktopDirs& dirs) {
  const fs::path theme = IconThemeDir(dirs);
  std::error_code error;
  // The folders are collected before anything is deleted, because pruning can remove the very
  // folders, and even the theme folder, that the iterator would be walking.
  std::vector<fs::path> sizeDirs;
  for (const auto& entry : fs::directory_iterator(theme, error)) sizeDirs.push_back(entry.path());
  for (const fs::path& sizeDir : sizeDirs) {
    const std::pair<const char*, const char*> icons[] = {{"mimetypes", kDocumentIconName}, {"apps", kAppIconName}};
    for (const auto& [context, name] : icons) {
      const fs::path icon = sizeDir / context / (std::string(name) + ".png");
      // Pruning follows only a picture actually removed, so empty folders that were there for
      // other reasons stay.
      if (RemoveFile(icon.string())) PruneEmptyFolders(icon.parent_path(), dirs.dataHome);
    }
  }
}

std::string DefaultIfRelative(const char* value, const std::string& fallback) {
  // An unset, empty or relative value all lead to the fallback; the first character of an empty
  // string is its terminator, so reading it is valid.
  return value && value[0] == '/' ? std::string(value) : fallback;
}

// A colon-separated list of absolute folders; relative ones are ignored, and the fallback is
// used when none is left.
std::vector<std::string> DirListFromEnvironment(const char* name, const std::string& fallback) {
  std::vector<std::string> dirs;
  const char* value = std::getenv(name);
  // SplitList never returns an empty item, so dir[0] below can be read without a check.
  for (const std::string& dir : SplitList(value ? value : "", ':'))
    if (dir[0] == '/') dirs.push_back(dir);
  return dirs.empty() ? SplitList(fallback, ':') : dirs;
}

// A lone "/" is left as it is; "/usr/share//" becomes "/usr/share", so paths joined later have one
// slash.
std::string WithoutTrailingSlash(std::string dir) {
  while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
  return dir;
}

}  // namespace

DesktopDirs DesktopDirs::FromEnvironment() {
  std::string home;
  // An empty HOME counts as unset, and the user database is asked instead.
  if (const char* value = std::getenv("HOME"); value && *value) {
    home = value;
  } else if (const passwd* user = getpwuid(getuid()); user && user->pw_dir) {
    home = user->pw_dir;
  }
  DesktopDirs dirs;
  dirs.dataHome = WithoutTrailingSlash(DefaultIfRelative(std::getenv("XDG_DATA_HOME"), home + "/.local/share"));
  dirs.configHome = WithoutTrailingSlash(DefaultIfRelative(std::getenv("XDG_CONFIG_HOME"), home + "/.config"));
  for (std::string& dir : DirListFromEnvironment("XDG_DATA_DIRS", "/usr/local/share/:/usr/share/"))
    dirs.dataDirs.push_back(WithoutTrailingSlash(dir));
  for (std::string& dir : DirListFromEnvironment("XDG_CONFIG_DIRS", "/etc/xdg"))
    dirs.configDirs.push_back(WithoutTrailingSlash(dir));
  if (const char* value = std::getenv("XDG_CURRENT_DESKTOP")) {
    for (std::string desktop : SplitList(value, ':')) {
      // The names serve as prefixes of list file names, which are in lower case: "ubuntu:GNOME"
      // looks for ubuntu-mimeapps.list and gnome-mimeapps.list.
      std::transform(desktop.begin(), desktop.end(), desktop.begin(),
                     [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; });
      dirs.currentDesktops.push_back(desktop);
    }
  }
  return dirs;
}

std::vector<IconFile> FindIconFiles(const std::string& themeDir, const std::string& context, const std::string& name) {
  std::vector<IconFile> icons;
  std::error_code error;
  for (const auto& entry : fs::directory_iterator(themeDir, error)) {
    const std::string sizeDir = entry.path().filename().string();
    const int size = std::atoi(sizeDir.c_str());
    // The name must rebuild exactly from the number read: "48x48" passes, while "48x32", "48x48@2"
    // and "scalable" (read as 0) are left out.
    if (size <= 0 || sizeDir != std::to_string(size) + "x" + std::to_string(size)) continue;
    const fs::path png = entry.path() / context / (name + ".png");
    std::error_code fileError;
    if (fs::is_regular_file(png, fileError)) icons.push_back({size, png.string()});
  }
  // Ascending by size, since the directory gives no order of its own.
  std::sort(icons.begin(), icons.end(), [](const IconFile& a, const IconFile& b) { return a.size < b.size; });
  return icons;
}

std::string FindPageMimeType(const DesktopDirs& dirs) {
  std::string best;
  // Below every real weight, so that even a glob of weight 0 is taken when nothing better exists.
  int bestWeight = -1;
  // User's folder first; together with the strict comparison below, an equal weight in a later
  // folder does not displace an earlier find.
  std::vector<std::string> mimeDirs{dirs.dataHome + "/mime"};
  for (const std::string& dir : dirs.dataDirs) mimeDirs.push_back(dir + "/mime");
  for (const std::string& dir : mimeDirs) {
    // globs2 lines are "weight:type:glob[:flags]"; the older globs lines "type:glob".
    bool haveGlobs2 = true;
    std::optional<std::string> text = ReadWholeFile(dir + "/globs2");
    if (!text) {
      haveGlobs2 = false;
      text = ReadWholeFile(dir + "/globs");
    }
    if (!text) continue;
    for (const std::string& line : SplitLines(*text)) {
      if (line.empty() || line[0] == '#') continue;
      std::vector<std::string> fields;
      std::string_view rest = line;
      while (true) {
        const std::size_t colon = rest.find(':');
        fields.emplace_back(rest.substr(0, colon));
        if (colon == std::string_view::npos) break;
        rest.remove_prefix(colon + 1);
      }
      // The older format has no weight, so the default 50 is put in front:
      // "application/x-jsp:*.jsp" becomes "50", "application/x-jsp", "*.jsp", and the code below
      // handles both formats alike.
      if (!haveGlobs2) fields.insert(fields.begin(), "50");
      if (fields.size() < 3) continue;
      const int weight = std::atoi(fields[0].c_str());
      const std::string& type = fields[1];
      const std::string& glob = fields[2];
      // Flags start at the fourth field. With "cs" the glob must match in exact case; otherwise
      // "*.JSP" counts as well.
      const bool caseSensitive = fields.size() > 3 && std::find(fields.begin() + 3, fields.end(), "cs") != fields.end();
      const bool matches = caseSensitive ? glob == "*.jsp" : EqualsIgnoringAsciiCase(glob, "*.jsp");
      // Our own type is passed over, so that an earlier registration of ours does not compete with
      // a type from elsewhere; it is returned only when no other is found.
      if (!matches || type == kOwnMimeType) continue;
      if (weight > bestWeight) {
        best = type;
        bestWeight = weight;
      }
    }
  }
  return best.empty() ? kOwnMimeType : best;
}

std::string FindDefaultApplication(const DesktopDirs& dirs, const std::string& mimeType) {
  const std::vector<InstalledEntry> installed = InstalledEntries(dirs);
  auto isInstalled = [&](const std::string& id) {
    // Our own id counts as installed even without its entry file, so a default that names us is
    // still recognized as ours when the entry was lost.
    if (id == kDesktopId) return true;
    return std::any_of(installed.begin(), installed.end(),
                       [&](const InstalledEntry& entry) { return entry.id == id && !entry.hidden; });
  };
  for (const std::string& list : MimeAppsLists(dirs)) {
    const std::optional<std::string> text = ReadWholeFile(list);
    if (!text) continue;
    const auto defaults = ReadGroup(*text, "Default Applications");
    const auto it = defaults.find(mimeType);
    // A list without this type, or one naming only programs that are not installed, does not end
    // the search; the next list is consulted.
    if (it == defaults.end()) continue;
    for (const std::string& id : SplitList(it->second, ';'))
      if (isInstalled(id)) return id;
  }
  // No default was chosen: the desktop takes an entry that lists the type. Ours is not counted,
  // so that listing the type ourselves never outvotes another program.
  for (const InstalledEntry& entry : installed) {
    if (entry.hidden || entry.id == kDesktopId) continue;
    if (std::find(entry.mimeTypes.begin(), entry.mimeTypes.end(), mimeType) != entry.mimeTypes.end()) return entry.id;
  }
  // Empty means that no other program lays claim to the type, which the callers treat as free to
  // take.
  return {};
}

std::string ProgramDataFolder(const DesktopDirs& dirs) { return dirs.dataHome + "/" + kProgramName; }

void RemoveProgramData(const DesktopDirs& dirs) {
  // With an empty or relative data home, remove_all would work on a folder at the root or below
  // the current directory, so nothing is removed then.
  if (dirs.dataHome.empty() || dirs.dataHome[0] != '/') return;
  std::error_code ignored;
  fs::remove_all(ProgramDataFolder(dirs), ignored);
}

std::string QuoteExecArgument(const std::string& argument) {
  std::string quoted = "\"";
  for (char c : argument) {
    // These four characters keep a special meaning inside the double quotes of an Exec line and
    // need a backslash before them.
    if (c == '"' || c == '`' || c == '$' || c == '\\') quoted += '\\';
    // A single '%' would begin a field code such as %f, so it is doubled: /opt/50%/v$1 becomes
    // "/opt/50%%/v\$1", quotes included.
    if (c == '%') quoted += '%';
    quoted += c;
  }
  return quoted + "\"";
}

std::string DesktopEntryText(const ShellRegistration& registration, const std::string& mimeType) {
  // Exec values are quoted first and escaped second, so one backslash in the path ends up as four:
  // quoting makes it two, and EscapeValue doubles each. TryExec is a plain path, not a command
  // line, and is only escaped. The field code is added outside the quotes so that it is still
  // expanded.
  const std::string program = QuoteExecArgument(registration.executablePath);
  std::string text =
      "[Desktop Entry]\n"
      "Type=Application\n"
      "Version=1.4\n"
      "Name=Velmora\n"
      "TryExec=" + EscapeValue(registration.executablePath) + "\n"
      "Exec=" + EscapeValue(program + " %f") + "\n";
  if (!registration.appIcons.empty()) text += "Icon=" + std::string(kAppIconName) + "\n";
  text +=
      "Terminal=false\n"
      "Categories=Development;WebDevelopment;\n";
  // No type means no MimeType key: the entry still offers the program but claims nothing.
  if (!mimeType.empty()) text += "MimeType=" + mimeType + ";\n";
  text +=
      "Actions=Print;\n"
      "\n"
      "[Desktop Action Print]\n"
      "Name=" + EscapeValue(registration.printActionName) + "\n"
      // "-p": a '/' switch would read as a path on this system.
      "Exec=" + EscapeValue(program + " -p %f") + "\n";
  return text;
}

}  // namespace velmora::desktop

using namespace velmora::desktop;

void RegisterShellFileTypes(const DesktopDirs& dirs, const ShellRegistration& registration, const RunTool& run) {
  const std::string mimeType = FindPageMimeType(dirs);
  // Asked before anything is written, so the answer describes the desktop as it was found and not
  // our own changes.
  const std::string owner = FindDefaultApplication(dirs, mimeType);
  const bool ours = owner.empty() || owner == kDesktopId;

  bool entryChanged = false;
  bool packageChanged = false;
  std::set<std::string> unflushedFolders;
  // Gives false only on a failed write. `changed` is only ever raised, so several files can share
  // one flag, and folders are collected in a set so that each is flushed once however many files
  // went into it.
  auto write = [&unflushedFolders](const std::string& path, const std::optional<std::string>& content, bool& changed,
                                   Durability durability = Durability::RedoneWhenLost) {
    if (!content) return true;  // a picture that is not there is left out
    const WriteOutcome outcome = WriteIfDifferent(path, *content, durability);
    changed = changed || outcome == WriteOutcome::Written;
    if (outcome == WriteOutcome::Written && durability == Durability::RedoneWhenLost)
      unflushedFolders.insert(fs::path(path).parent_path().string());
    return outcome != WriteOutcome::Failed;
  };
  // Run as a function so that the first failure can leave it by return while the flushing and the
  // tools below still deal with the files already written.
  [&] {
    bool iconChanged = false;
    for (const IconFile& icon : registration.documentIcons)
      if (!write(IconPath(dirs, icon.size, "mimetypes", kDocumentIconName), ReadWholeFile(icon.pngPath), iconChanged))
        return;
    for (const IconFile& icon : registration.appIcons)
      if (!write(IconPath(dirs, icon.size, "apps", kAppIconName), ReadWholeFile(icon.pngPath), iconChanged)) return;
    // When another program is the default, the entry is written without the type, and the next
    // line ends the work before the package and the association.
    if (!write(DesktopEntryPath(dirs), DesktopEntryText(registration, ours ? mimeType : ""), entryChanged)) return;
    if (!ours) return;
    // The package is needed only when no other type for *.jsp was found; otherwise the existing
    // type is used.
    if (mimeType == kOwnMimeType && !write(MimePackagePath(dirs), MimePackageText(registration), packageChanged))
      return;
    // The association is written only when nobody held the default. If the owner is already ours,
    // the user's list needs no edit.
    if (owner.empty()) {
      bool listChanged = false;
      const std::string list = UserMimeAppsList(dirs);
      // A missing list starts from an empty text. The result is not needed, as this is the last
      // step and no tool depends on it.
      write(list, WithDefaultApplication(ReadWholeFile(list).value_or(""), mimeType, kDesktopId), listChanged,
            Durability::Flushed);
    }
  }();
  // Flushed before the tools run, and only for folders in which a file was really written.
  for (const std::string& folder : unflushedFolders) velmora::FlushFolder(folder);

  if (packageChanged) run({"update-mime-database", dirs.dataHome + "/mime"});
  if (entryChanged) run({"update-desktop-database", dirs.dataHome + "/applications"});
}

void UnregisterShellFileTypes(const DesktopDirs& dirs, const RunTool& run) {
  // Both questions must be asked before anything is removed, because the answers are read from the
  // same files and lists that are changed below.
  const std::string mimeType = FindPageMimeType(dirs);
  const std::string owner = FindDefaultApplication(dirs, mimeType);
  const bool ours = owner.empty() || owner == kDesktopId;

  const bool entryRemoved = RemoveFile(DesktopEntryPath(dirs));
  RemoveIcons(dirs);

  // Only a mention of our own entry goes, so no other program's association is touched.
  const std::string list = UserMimeAppsList(dirs);
  if (const std::optional<std::string> text = ReadWholeFile(list)) {
    const std::string rest = WithoutApplication(*text, kDesktopId);
    // A list left with only blank lines is deleted instead of being kept as an empty file; one
    // that did not change is not rewritten.
    if (HoldsNothing(rest)) {
      RemoveFile(list);
    } else if (rest != *text) {
      velmora::WriteFileAtomically(list, rest);
    }
  }

  // The page type is ours to remove only while no other program has taken it over.
  const bool packageRemoved = ours && RemoveFile(MimePackagePath(dirs));

  const fs::path applications = dirs.dataHome + "/applications";
  if (!HasFileEnding(applications, ".desktop")) {
    // With no entry left the cache describes nothing. It is deleted rather than rebuilt, since it
    // would otherwise keep the folder from being empty and so from being pruned.
    RemoveFile((applications / "mimeinfo.cache").string());
    PruneEmptyFolders(applications, dirs.dataHome);
  } else if (entryRemoved) {
    // Other entries remain, so the cache is rebuilt, but only if ours was really there to remove.
    run({"update-desktop-database", applications.string()});
  }
  if (packageRemoved) {
    // The tool is run only while other packages remain; after the last one its output is cleared
    // away instead.
    if (!HasFileEnding(dirs.dataHome + "/mime/packages", ".xml")) {
      RemoveEmptyMimeDatabase(dirs);
    } else {
      run({"update-mime-database", dirs.dataHome + "/mime"});
    }
  }
}
