/*
 * Keeps the recent paths in order together with a log of what was opened and removed since the
 * last ReadList. ReadList fills the list and empties the log, Add and Remove change both, and
 * MergedWith replays the log over a list freshly read from disk, so that changes by another
 * instance survive. GetProfileEntries then numbers the result for writing. Paths are compared
 * through IsSamePath throughout, so respelling a path in another ASCII case does not make it a new
 * entry.
 */
#include "settings/RecentFileList.h"

#include <algorithm>
#include <cstdio>

namespace {

char LowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// Characters of UTF-8 text: every byte that does not continue a sequence starts one.
std::size_t CharCount(std::string_view text) {
  return static_cast<std::size_t>(std::count_if(
      text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

// The root keeps its slash: "/a.txt" gives "/", "/home/a.txt" gives "/home", and a bare name gives
// an empty text.
std::string_view DirectoryOf(std::string_view path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string_view::npos) return {};
  return path.substr(0, slash == 0 ? 1 : slash);
}

std::string_view FileNameOf(std::string_view path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

// Stops at one character so that "/" stays "/" and still equals what DirectoryOf gives for a file
// in the root.
std::string_view WithoutTrailingSlashes(std::string_view path) {
  while (path.size() > 1 && path.back() == '/') path.remove_suffix(1);
  return path;
}

}  // namespace

bool IsSamePath(std::string_view a, std::string_view b) {
  // Bytes of multi-byte UTF-8 characters are never letters, so they must match exactly.
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return LowerAscii(x) == LowerAscii(y); });
}

std::string AbbreviatePath(std::string_view path, std::size_t maxChars) {
  if (CharCount(path) <= maxChars) return std::string(path);
  const std::string_view fileName = FileNameOf(path);
  const bool absolute = !path.empty() && path.front() == '/';

  std::vector<std::string_view> folders;
  // The part between the root slash and the file name. The subtraction cannot wrap: an absolute
  // path has at least its first slash in front of the name.
  std::string_view rest = path.substr(absolute ? 1 : 0, path.size() - fileName.size() - (absolute ? 1 : 0));
  while (!rest.empty()) {
    const std::size_t slash = rest.find('/');
    const std::string_view folder = rest.substr(0, slash);
    if (!folder.empty()) folders.push_back(folder);
    rest = slash == std::string_view::npos ? std::string_view{} : rest.substr(slash + 1);
  }

  // Starts with one folder fewer than there are, since "..." has to stand for something, and drops
  // one more each round. With 30 characters, "/home/user/projects/site/index.jsp" (34) first gives
  // "/home/user/projects/.../index.jsp" (33), then "/home/user/.../index.jsp" (24), which is
  // returned.
  for (std::size_t kept = folders.size(); kept-- > 0;) {
    std::string candidate = absolute ? "/" : "";
    for (std::size_t i = 0; i < kept; ++i) {
      candidate += folders[i];
      candidate += '/';
    }
    candidate += ".../";
    candidate += fileName;
    if (CharCount(candidate) <= maxChars) return candidate;
  }
  return std::string(fileName);
}

std::string MenuName(std::string_view path, std::string_view currentDirectory, std::size_t maxChars) {
  if (!currentDirectory.empty() &&
      IsSamePath(DirectoryOf(path), WithoutTrailingSlashes(currentDirectory)))
    return std::string(FileNameOf(path));
  return AbbreviatePath(path, maxChars);
}

namespace {

// Takes the entry that names `path` out of `paths`; true when there was one.
bool Erase(std::vector<std::string>& paths, std::string_view path) {
  const auto same =
      std::find_if(paths.begin(), paths.end(), [&](const std::string& entry) { return IsSamePath(entry, path); });
  if (same == paths.end()) return false;
  paths.erase(same);
  return true;
}

bool Contains(const std::vector<std::string>& paths, std::string_view path) {
  return std::any_of(paths.begin(), paths.end(), [&](const std::string& entry) { return IsSamePath(entry, path); });
}

}  // namespace

void CRecentFileList::Add(const std::string& path) {
  Erase(m_paths, path);
  m_paths.insert(m_paths.begin(), path);
  if (m_paths.size() > m_places) m_paths.resize(m_places);
  Erase(m_openings, path);
  m_openings.insert(m_openings.begin(), path);
  if (m_openings.size() > m_places) m_openings.resize(m_places);
  Erase(m_removals, path);
}

void CRecentFileList::Remove(std::size_t index) {
  if (index >= m_paths.size()) return;
  const std::string path = m_paths[index];
  m_paths.erase(m_paths.begin() + static_cast<std::ptrdiff_t>(index));
  // Without this the merge would put the removed page back on top as one of this instance's
  // openings.
  Erase(m_openings, path);
  if (!Contains(m_removals, path)) m_removals.push_back(path);
}

CRecentFileList CRecentFileList::MergedWith(const CRecentFileList& onDisk) const {
  CRecentFileList merged(m_places);
  merged.m_paths = MergeRecentFiles(onDisk.m_paths, m_openings, m_removals, m_places);
  return merged;
}

std::vector<std::string> MergeRecentFiles(const std::vector<std::string>& onDisk,
                                          const std::vector<std::string>& openings,
                                          const std::vector<std::string>& removals, std::size_t places) {
  std::vector<std::string> merged;
  // Openings go first and win over the disk's order and spelling. With three places, openings C,
  // disk A B C and removals A, the result is C B: A is skipped and the second C is a duplicate.
  auto take = [&](const std::string& path) {
    if (merged.size() < places && !Contains(merged, path)) merged.push_back(path);
  };
  for (const std::string& path : openings) take(path);
  for (const std::string& path : onDisk)
    if (!Contains(removals, path)) take(path);
  return merged;
}

std::string CRecentFileList::GetMenuText(std::size_t index, std::string_view currentDirectory) const {
  std::string text = "&" + std::to_string(index + 1) + " ";
  for (char c : MenuName(m_paths.at(index), currentDirectory)) {
    if (c == '&') text += '&';
    text += c;
  }
  return text;
}

namespace {

std::string EntryName(std::size_t number) {
  char name[32];
  std::snprintf(name, sizeof name, "File%d", static_cast<int>(number));
  return name;
}

}  // namespace

// Gaps close up: with File1 and File3 present, the paths get indexes 0 and 1 and are later written
// as File1 and File2. Openings and removals not merged before this call are forgotten.
void CRecentFileList::ReadList(const std::function<std::string(const std::string& entry)>& readEntry) {
  m_paths.clear();
  m_openings.clear();
  m_removals.clear();
  for (std::size_t number = 1; number <= m_places; ++number) {
    std::string path = readEntry(EntryName(number));
    if (!path.empty()) m_paths.push_back(std::move(path));
  }
}

// A list that became shorter yields nothing for the higher numbers, so old entries go only if the
// caller replaces the whole section, as ProfileFile::ReplaceSection does.
std::vector<std::pair<std::string, std::string>> CRecentFileList::GetProfileEntries() const {
  std::vector<std::pair<std::string, std::string>> entries;
  for (std::size_t i = 0; i < m_paths.size(); ++i) entries.emplace_back(EntryName(i + 1), m_paths[i]);
  return entries;
}
