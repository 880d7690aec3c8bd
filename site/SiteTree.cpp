/*
 * Walks a site's folder into a SiteTree and answers lookups in it. ListSite checks the root and
 * runs a SiteLister, whose List and Take call each other down the folders, adding files, folders
 * and skipped entries to the tree. What the names show on that first walk can call for a second
 * one with the other naming. The files are sorted at the end, and Find depends on that order.
 */
#include "site/SiteTree.h"

#include <algorithm>
#include <system_error>

#include "platform/NativePath.h"
#include "site/SiteNames.h"

namespace velmora::site {

namespace fs = std::filesystem;

namespace {

// One walk filling one tree, which it holds by reference. The tree's m_naming must be set before
// List, since Take reads names by it; the two name flags build up over the whole walk.
class SiteLister {
 public:
  explicit SiteLister(SiteTree& tree, fs::path canonicalRoot) : m_tree(tree), m_root(std::move(canonicalRoot)) {}

  // The folder `folder` (canonical) under the name `prefix` ("" or ending with '/').
  void List(const fs::path& onDisk, const fs::path& folder, const std::string& prefix) {
    std::error_code error;
    fs::directory_iterator entries(onDisk, error);
    if (error) {
      m_tree.m_skipped.push_back({prefix, SkippedEntry::Reason::Unreadable});
      return;
    }
    // Pushed before the entries and popped after them, so m_listing holds just the chain from the
    // root to this folder. A folder reached twice by separate ways is therefore listed twice; only
    // one inside itself is refused.
    m_listing.push_back(folder);
    // Gathered and sorted first because a directory iterator gives its entries in no set order.
    std::vector<fs::path> paths;
    for (const fs::directory_entry& entry : entries) paths.push_back(entry.path());
    std::sort(paths.begin(), paths.end(),
              [](const fs::path& a, const fs::path& b) { return PathBytes(a.filename()) < PathBytes(b.filename()); });
    for (const fs::path& path : paths) Take(path, folder, prefix);
    m_listing.pop_back();
  }

  void Skip(const std::string& prefix, const fs::path& path, SkippedEntry::Reason reason) {
    m_tree.m_skipped.push_back({prefix + PathBytes(path.filename()), reason});
  }

  // Whether the names listed show that the site names its files in Shift-JIS, and so would read
  // some of them otherwise.
  bool NamesWantShiftJis() const { return m_shiftJisOnlyName && m_ambiguousName; }

 private:
  void Take(const fs::path& path, const fs::path& folder, const std::string& prefix) {
    const std::string bytes = PathBytes(path.filename());
    // Both flags are updated before any return, so names that end up skipped count as evidence
    // too.
    m_shiftJisOnlyName = m_shiftJisOnlyName || IsShiftJisOnlyName(bytes);
    m_ambiguousName = m_ambiguousName || IsNamingAmbiguous(bytes);
    const std::optional<std::string> name = FileNameAsUtf8(bytes, m_tree.m_naming);
    if (!name) return Skip(prefix, path, SkippedEntry::Reason::NameNotText);
    const std::string relative = prefix + *name;
    std::error_code error;
    // symlink_status looks at the entry itself, so a link can be told from what it leads to.
    const fs::file_status own = fs::symlink_status(path, error);
    // `folder` is canonical, so adding the name of an entry that is no link gives a canonical path
    // without asking the disk.
    fs::path real = folder / path.filename();
    fs::file_status status = own;
    if (fs::is_symlink(own)) {
      real = fs::canonical(path, error);
      if (error) return Skip(prefix, path, SkippedEntry::Reason::LinkNowhere);
      if (!IsWithin(m_root, real)) return Skip(prefix, path, SkippedEntry::Reason::LinkOutOfSite);
      status = fs::status(real, error);
    }
    if (fs::is_directory(status)) {
      // A link to a folder that is being listed would list itself without end.
      if (std::find(m_listing.begin(), m_listing.end(), real) != m_listing.end())
        return Skip(prefix, path, SkippedEntry::Reason::LinkNowhere);
      m_tree.m_folders.push_back(relative + "/");
      // The path through the link is what files are later read from; the real one serves to detect
      // loops.
      List(path, real, relative + "/");
    } else if (fs::is_regular_file(status)) {
      // On failure file_size returns the largest value of its type, so 0 is stored instead and the
      // file stays listed.
      const std::uintmax_t size = fs::file_size(path, error);
      m_tree.m_files.push_back({relative, path, IsJspPageName(relative), error ? 0 : size});
    } else {
      Skip(prefix, path, SkippedEntry::Reason::NotAFile);
    }
  }

  SiteTree& m_tree;
  fs::path m_root;
  std::vector<fs::path> m_listing;  // the folders being listed, the root first
  bool m_shiftJisOnlyName = false;
  bool m_ambiguousName = false;
};

}  // namespace

bool IsWithin(const fs::path& folder, const fs::path& path) {
  // Compares whole names, not characters: "/site" does not hold "/site2/a", because "site" and
  // "site2" differ, though a text prefix would match. Equal paths count as within.
  return std::mismatch(folder.begin(), folder.end(), path.begin(), path.end()).first == folder.end();
}

const SiteFile* SiteTree::Find(std::string_view name) const {
  // A binary search, so m_files must be sorted by name in byte order. Of two files with one name
  // it finds the first.
  const auto found = std::lower_bound(m_files.begin(), m_files.end(), name,
                                      [](const SiteFile& file, std::string_view wanted) { return file.m_name < wanted; });
  return found != m_files.end() && found->m_name == name ? &*found : nullptr;
}

bool SiteTree::HasFolder(std::string_view folderName) const {
  // A name has to end with '/' as the stored ones do; the empty name is the root, which m_folders
  // does not hold.
  return folderName.empty() || std::find(m_folders.begin(), m_folders.end(), folderName) != m_folders.end();
}

std::optional<SiteTree> ListSite(const fs::path& root) {
  std::error_code error;
  const fs::path canonicalRoot = fs::canonical(root, error);
  if (error || !fs::is_directory(canonicalRoot, error)) return std::nullopt;
  // Opened only to see that it can be: otherwise a root that cannot be listed would give an empty
  // tree with one skipped entry.
  fs::directory_iterator probe(root, error);
  if (error) return std::nullopt;
  SiteTree tree;
  tree.m_root = root;
  SiteLister lister(tree, canonicalRoot);
  lister.List(root, canonicalRoot, "");
  // With the names C3 BD and 83 81, the second is readable only as Shift-JIS and the first is
  // ambiguous, so the walk is repeated and C3 BD becomes "ﾃｽ" instead of "ý". If either kind is
  // absent, a second walk would read the names no differently.
  if (lister.NamesWantShiftJis()) {
    tree = SiteTree{};
    tree.m_root = root;
    tree.m_naming = SiteNaming::ShiftJis;
    SiteLister(tree, canonicalRoot).List(root, canonicalRoot, "");
  }
  // Names sort by their UTF-8, which the listing's order by bytes on disk need not give; two of
  // one name (in Shift-JIS and in UTF-8) keep that order.
  std::stable_sort(tree.m_files.begin(), tree.m_files.end(),
            [](const SiteFile& a, const SiteFile& b) { return a.m_name < b.m_name; });
  return tree;
}

}  // namespace velmora::site
