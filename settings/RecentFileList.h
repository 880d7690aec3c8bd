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
};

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
