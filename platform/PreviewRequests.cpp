#include "platform/PreviewRequests.h"

#include <filesystem>
#include <optional>
#include <system_error>

#include "platform/NativePath.h"
#include "text/FileUrl.h"

namespace velmora {
namespace {

namespace fs = std::filesystem;

// Where `path` leads once every symbolic link in it is followed (the part that does not exist
// is taken as written).
fs::path Resolved(const fs::path& path) {
  std::error_code error;
  fs::path resolved = fs::weakly_canonical(path, error);
  return error ? path.lexically_normal() : resolved;
}

// Whether `path` lies in `folder` or below it, both taken lexically.
bool LiesIn(const fs::path& path, const fs::path& folder) {
  const fs::path relative = path.lexically_relative(folder);
  return !relative.empty() && *relative.begin() != "..";
}

bool LiesInAny(const fs::path& resolved, const std::vector<fs::path>& folders) {
  for (const fs::path& folder : folders)
    if (LiesIn(resolved, Resolved(folder))) return true;
  return false;
}

}  // namespace

PreviewRequest DecidePreviewRequest(std::string_view url, const PreviewFileRules& rules) {
  if (!IsFileUrl(url)) return {PreviewRequest::Kind::Unchanged, {}};
  const std::optional<std::string> named = FileUrlPath(url);
  if (!named || rules.document.empty()) return {};
  // Names through the platform's path bytes: on Windows a narrow path of its own would be read
  // in the system's code page, not as the UTF-8 the addresses hold.
  const fs::path path = PathOfBytes(*named).lexically_normal();
  if (!path.is_absolute()) return {};
  const fs::path document = PathOfBytes(rules.document).lexically_normal();
  if (path == document) return {PreviewRequest::Kind::Unchanged, {}};

  const fs::path previewFolder = document.parent_path();
  const fs::path pageFolder = PathOfBytes(rules.pageFolder);
  std::vector<fs::path> open;
  for (const std::string& folder : rules.programFolders) open.push_back(PathOfBytes(folder));
  open.push_back(previewFolder.parent_path() / "img");
  if (!rules.pageFolder.empty()) open.push_back(pageFolder);
  if (LiesInAny(Resolved(path), open)) return {PreviewRequest::Kind::Unchanged, {}};

  std::error_code error;
  if (!rules.pageFolder.empty() && LiesIn(path, previewFolder) && !fs::exists(path, error)) {
    const fs::path answer = (pageFolder / path.lexically_relative(previewFolder)).lexically_normal();
    if (LiesIn(Resolved(answer), Resolved(pageFolder))) return {PreviewRequest::Kind::Redirected, FileUrlOf(PathBytes(answer))};
  }
  return {};
}

}  // namespace velmora
