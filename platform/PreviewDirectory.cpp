#include "platform/PreviewDirectory.h"

#include <cstdint>
#include <cstdio>
#include <set>

#include "platform/FileSystem.h"
#include "platform/FolderNames.h"
#include "platform/TempFileName.h"

namespace velmora {
namespace {

constexpr const char* kPrefix = "jsp";
constexpr std::string_view kPreviewExtension = ".html";

// A name in "jspN.TMP" form as MakeTempFileName makes them.
bool IsReservedName(std::string_view name) {
  constexpr std::string_view kSuffix = ".TMP";
  if (name.size() < 3 + 1 + kSuffix.size() || name.substr(0, 3) != kPrefix || !name.ends_with(kSuffix)) return false;
  const std::string_view number = name.substr(3, name.size() - 3 - kSuffix.size());
  if (number.size() > 4) return false;
  for (char c : number)
    if (!((c >= '0' && c <= '9') || (c >= 'A' && c <= 'F'))) return false;
  return true;
}

// The name "jspN.TMP" that a preview file "jspN.TMP.html", or a hidden temporary file of its
// write ".jspN.TMP.html.<random>.tmp", belongs to; empty for any other file.
std::string OwningName(std::string_view name) {
  if (name.ends_with(kPreviewExtension)) {
    const std::string_view owner = name.substr(0, name.size() - kPreviewExtension.size());
    return IsReservedName(owner) ? std::string(owner) : std::string();
  }
  if (name.starts_with('.') && name.ends_with(".tmp")) {
    const std::size_t html = name.find(kPreviewExtension);
    if (html == std::string_view::npos || html == 0 || name[html + kPreviewExtension.size()] != '.') return {};
    const std::string_view owner = name.substr(1, html - 1);
    return IsReservedName(owner) ? std::string(owner) : std::string();
  }
  return {};
}

// A name "jspN.TMP" in `directory`, made and locked; nothing when the directory cannot be
// written. A name that a cleaning start takes from under us is given up for another.
std::optional<FileLock> ReserveIn(const std::string& directory, FileError& failure) {
  MakeFolder(directory, FolderAccess::Shared);  // exists from the second run on
  for (int attempt = 0; attempt < 100; ++attempt) {
    const std::optional<std::string> name = MakeTempFileName(directory, kPrefix, &failure);
    if (!name) return std::nullopt;
    if (std::optional<FileLock> lock = FileLock::TryLock(*name)) return lock;
  }
  failure = FileError::Generic;
  return std::nullopt;
}

// The per-user directory with its link img to the executable's pictures; the link is made only
// where nothing is in its place.
void MakeFallbackBase(const std::string& moduleDirectory, const std::string& base) {
  MakeFolders(base.substr(0, base.size() - 1));
  LinkPictureFolder(moduleDirectory + "img", base + "img");
}

}  // namespace

void RemoveAbandonedPreviewFiles(const std::string& directory) {
  const std::vector<std::string> listed = NamesInFolder(directory);
  const std::set<std::string> names(listed.begin(), listed.end());
  for (const std::string& name : names) {
    if (!IsReservedName(name)) continue;
    std::optional<FileLock> lock = FileLock::TryLock(JoinPath(directory, name));
    if (!lock) continue;  // its instance still runs (or the file is not ours to judge)
    for (const std::string& other : names)
      if (OwningName(other) == name) RemoveFile(JoinPath(directory, other));
    lock->RemoveAndRelease();
  }
  // Preview files without their name: left by a version that gave the name up at once. Their
  // name is looked for again, since an instance may have reserved it after the listing.
  for (const std::string& name : names) {
    const std::string owner = OwningName(name);
    if (owner.empty() || names.count(owner)) continue;
    if (!PathExists(JoinPath(directory, owner))) RemoveFile(JoinPath(directory, name));
  }
}

std::string FallbackPreviewBase(const std::string& moduleDirectory) {
  const std::string cache = ProgramCacheFolder();
  if (cache.empty()) return {};
  std::uint64_t hash = 14695981039346656037ull;  // FNV-1a: the same directory, the same name
  for (unsigned char c : moduleDirectory) hash = (hash ^ c) * 1099511628211ull;
  char hex[17];
  std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(hash));
  return JoinPath(JoinPath(cache, hex), "");
}

PreviewFileReservation::PreviewFileReservation(const std::string& moduleDirectory) {
  const std::string beside = moduleDirectory + "tmp";
  const std::string base = FallbackPreviewBase(moduleDirectory);
  RemoveAbandonedPreviewFiles(beside);
  if (!base.empty()) RemoveAbandonedPreviewFiles(base + "tmp");
  m_name = ReserveIn(beside, m_failure);
  if (!m_name && !base.empty()) {
    MakeFallbackBase(moduleDirectory, base);
    FileError perUser = FileError::None;
    m_name = ReserveIn(base + "tmp", perUser);
  }
  if (m_name) m_failure = FileError::None;
  if (m_name) m_path = m_name->Path() + std::string(kPreviewExtension);
}

PreviewFileReservation::~PreviewFileReservation() {
  if (!m_name) return;
  RemoveFile(m_path);
  m_name->RemoveAndRelease();
}

void RemakePreviewDirectory(const std::string& moduleDirectory, const std::string& previewPath) {
  const std::string directory = FolderOfPath(previewPath);
  if (directory.empty()) return;
  const std::string base = FallbackPreviewBase(moduleDirectory);
  if (!base.empty() && directory == base + "tmp") MakeFallbackBase(moduleDirectory, base);
  MakeFolder(directory, FolderAccess::Shared);  // a failure shows when the preview file is written again
}

}  // namespace velmora
