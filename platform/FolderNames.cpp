/*
 * Lists a folder through readdir, copying each name at once because the next read may overwrite
 * the entry.
 */
#include "platform/FolderNames.h"

#include <dirent.h>

namespace velmora {

std::vector<std::string> NamesInFolder(const std::string& folder) {
  std::vector<std::string> names;
  if (DIR* entries = opendir(folder.c_str())) {
    while (const dirent* entry = readdir(entries)) names.emplace_back(entry->d_name);
    closedir(entries);
  }
  return names;
}

}  // namespace velmora
