// The recent-file list: the last pages opened or saved, the most recent first, as the File menu
// shows them and as the profile keeps them.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class CRecentFileList {
 public:
  // The profile section and the entry format of the list ("File1" ... in list order).
  static constexpr std::string_view kSection = "Recent File List";
  static constexpr std::size_t kNameLength = 30;

  explicit CRecentFileList(std::size_t places = 6) : m_places(places) {}

  // Puts `path` at the top. An entry with the same path (see IsSamePath) leaves its place and
  // the new spelling takes the top; when the list is full the oldest entry drops out.
  void Add(const std::string& path);
  // Takes entry `index` out of the list (for a page that failed to open).
  void Remove(std::size_t index);

  // The list to write back when the profile now holds `onDisk` (another instance may have
  // written it since this one read it): MergeRecentFiles of this list's own openings and
  // removals, those that Add and Remove made since it was read.
  CRecentFileList MergedWith(const CRecentFileList& onDisk) const;

  std::size_t GetPlaces() const { return m_places; }
  std::size_t GetCount() const { return m_paths.size(); }
  const std::string& operator[](std::size_t index) const { return m_paths[index]; }
  const std::vector<std::string>& Paths() const { return m_paths; }

  // The menu item's text for entry `index`: "&1 " and so on, then the entry's name for the menu
  // (MenuName) with every ampersand doubled.
  std::string GetMenuText(std::size_t index, std::string_view currentDirectory) const;

  // Replaces the list by entries "File1" ... of the profile, read through `readEntry` (which
  // gives an empty text for a missing entry); empty entries are skipped.
  void ReadList(const std::function<std::string(const std::string& entry)>& readEntry);
  // The entries of the profile section, one per place that holds a path, in list order.
  std::vector<std::pair<std::string, std::string>> GetProfileEntries() const;

 private:
  std::size_t m_places;
  std::vector<std::string> m_paths;
  // What this list was told since it was read: pages added (the latest first, each once) and
  // entries removed and not added again since.
  std::vector<std::string> m_openings;
  std::vector<std::string> m_removals;
};

// The recent files that an instance writes at exit: its own openings on top, the latest first,
// then the list as the profile holds it now, without the entries this instance removed; each
// path once (IsSamePath), in its first place; at most `places`. An entry that was on disk leaves
// only when this instance removed it or newer entries push it past the last place.
std::vector<std::string> MergeRecentFiles(const std::vector<std::string>& onDisk,
                                          const std::vector<std::string>& openings,
                                          const std::vector<std::string>& removals, std::size_t places);

// Whether two paths name the same list entry: single-byte letters match regardless of case,
// every other character must match exactly.
bool IsSamePath(std::string_view a, std::string_view b);

// The name that the File menu shows for `path`: the file name alone when the file lies in
// `currentDirectory`, otherwise the path shortened by AbbreviatePath.
std::string MenuName(std::string_view path, std::string_view currentDirectory,
                     std::size_t maxChars = CRecentFileList::kNameLength);

// `path` in at most `maxChars` characters, keeping the file name whole: the root and as many
// leading folders as fit, "..." for the folders left out, then the file name, as in
// "/home/user/.../index.jsp". When even "/.../name" does not fit, the file name alone.
std::string AbbreviatePath(std::string_view path, std::size_t maxChars);
