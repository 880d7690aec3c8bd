/*
 * Lists the names in a folder as UTF-8, unsorted and with "." and ".." left in when the system
 * reports them.
 */
#include "platform/FolderNames.h"

#include <windows.h>

#include "platform/FileSystem.h"
#include "platform/windows/WideText.h"

namespace velmora {

std::vector<std::string> NamesInFolder(const std::string& folder) {
  std::vector<std::string> names;
  WIN32_FIND_DATAW entry{};
  const HANDLE search = FindFirstFileExW(windows::Wide(JoinPath(folder, "*")).c_str(), FindExInfoBasic, &entry,
                                         FindExSearchNameMatch, nullptr, 0);
  // A folder that cannot be searched looks the same as an empty list.
  if (search == INVALID_HANDLE_VALUE) return names;
  // The search's opening call already filled `entry`, so it is stored before the next is fetched.
  do {
    names.push_back(windows::Utf8(entry.cFileName));
  } while (FindNextFileW(search, &entry));
  FindClose(search);
  return names;
}

}  // namespace velmora
