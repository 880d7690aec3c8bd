#include "platform/PreviewRequests.h"

#include <filesystem>
#include <optional>
#include <system_error>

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
  const fs::path path = fs::path(*named).lexically_normal();
  if (!path.is_absolute()) return {};
  if (path == fs::path(rules.document).lexically_normal()) return {PreviewRequest::Kind::Unchanged, {}};

  const fs::path previewFolder = fs::path(rules.document).lexically_normal().parent_path();
  std::vector<fs::path> open(rules.programFolders.begin(), rules.programFolders.end());
  open.push_back(previewFolder.parent_path() / "img");
  if (!rules.pageFolder.empty()) open.push_back(rules.pageFolder);
  if (LiesInAny(Resolved(path), open)) return {PreviewRequest::Kind::Unchanged, {}};

  std::error_code error;
  if (!rules.pageFolder.empty() && LiesIn(path, previewFolder) && !fs::exists(path, error)) {
    const fs::path answer = (fs::path(rules.pageFolder) / path.lexically_relative(previewFolder)).lexically_normal();
    if (LiesIn(Resolved(answer), Resolved(rules.pageFolder))) return {PreviewRequest::Kind::Redirected, FileUrlOf(answer.string())};
  }
  return {};
}

}  // namespace velmora
