// The files of a site: every page and every other file under a site's folder, by their names
// relative to it, and what cannot be taken and why.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "site/SiteNames.h"

namespace velmora::site {

struct SiteFile {
  std::string m_name;             // relative to the site's folder, '/' between names, UTF-8
  std::filesystem::path m_path;   // where it is read from
  bool m_page = false;            // a JSP page (IsJspPageName)
  std::uintmax_t m_size = 0;      // bytes, when it was listed
};

struct SkippedEntry {
  enum class Reason {
    LinkOutOfSite,  // a symbolic link to something outside the site's folder: not followed
    LinkNowhere,    // a symbolic link to nothing, or to a folder that holds it (a loop)
    NameNotText,    // a name valid in neither UTF-8 nor Shift-JIS
    NotAFile,       // a pipe, a device, a socket
    Unreadable,     // a folder that cannot be listed
  };
  std::string m_name;  // relative to the site's folder: names as text, the last as its bytes
  Reason m_reason = Reason::Unreadable;
};

struct SiteTree {
  std::filesystem::path m_root;
  SiteNaming m_naming = SiteNaming::Utf8;  // how its names were read
  std::vector<SiteFile> m_files;       // by name, in byte order
  std::vector<std::string> m_folders;  // every folder below the root, each ending with '/', parents first
  std::vector<SkippedEntry> m_skipped;

  // The file of that name, or null.
  const SiteFile* Find(std::string_view name) const;
  bool HasFolder(std::string_view folderName) const;
};

// Whether `path` is `folder` or lies below it (both canonical, or both as lexically normal).
bool IsWithin(const std::filesystem::path& folder, const std::filesystem::path& path);

// Everything under the folder `root`; none when `root` is no folder that can be listed.
// Symbolic links are followed where they stay within the site (a linked folder's files appear
// under the link's name too); nothing is ever written.
std::optional<SiteTree> ListSite(const std::filesystem::path& root);

}  // namespace velmora::site
