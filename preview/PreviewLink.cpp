#include "preview/PreviewLink.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <optional>

#include "platform/NativePath.h"
#include "text/Cp932Codec.h"
#include "text/FileUrl.h"

namespace velmora {
namespace {

namespace fs = std::filesystem;

bool StartsWithDrive(std::string_view path) {
  return path.size() >= 2 && path[1] == ':' && std::isalpha(static_cast<unsigned char>(path[0]));
}

// The scheme of an absolute address, in lower case; none when `url` has no scheme.
std::optional<std::string> SchemeOf(std::string_view url) {
  const std::size_t colon = url.find(':');
  if (colon == std::string_view::npos || colon == 0 || !std::isalpha(static_cast<unsigned char>(url[0])))
    return std::nullopt;
  std::string scheme;
  for (char c : url.substr(0, colon)) {
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '+' && c != '-' && c != '.') return std::nullopt;
    scheme += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  return scheme;
}

// `path` as a file address writes it: every byte but the unreserved ones and '/' %-encoded.
std::string PercentEncodedPath(std::string_view path) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string encoded;
  for (char c : path) {
    const auto byte = static_cast<unsigned char>(c);
    if (std::isalnum(byte) || c == '/' || c == '-' || c == '.' || c == '_' || c == '~') {
      encoded += c;
    } else {
      encoded += '%';
      encoded += kHex[byte >> 4];
      encoded += kHex[byte & 15];
    }
  }
  return encoded;
}

}  // namespace

std::string PreviewLinkAddress(std::string_view href, std::string_view previewFilePath) {
  // Spaces and line ends around an address are no part of it.
  constexpr std::string_view kSpace = " \t\r\n\f";
  const std::size_t first = href.find_first_not_of(kSpace);
  href = first == std::string_view::npos ? std::string_view{} : href.substr(first, href.find_last_not_of(kSpace) - first + 1);
  if (SchemeOf(href)) return std::string(href);
  const std::string file = "file://" + PercentEncodedPath(previewFilePath);
  if (href.empty()) return file;
  if (href[0] == '#' || href[0] == '?') return file + std::string(href);
  // The path part is encoded; what follows it (query, fragment) stays as written.
  const std::size_t pathEnd = std::min(href.find('?'), href.find('#'));
  const std::string_view path = href.substr(0, pathEnd);
  const std::string_view rest = pathEnd == std::string_view::npos ? std::string_view{} : href.substr(pathEnd);
  const std::string encodedPath = PercentEncodedPath(PercentDecoded(path));
  if (href.substr(0, 2) == "//") return "file:" + encodedPath + std::string(rest);
  if (href[0] == '/') return "file://" + encodedPath + std::string(rest);
  const std::string folder = std::filesystem::path(previewFilePath).parent_path().generic_string();
  return "file://" + PercentEncodedPath(folder) + "/" + encodedPath + std::string(rest);
}

PreviewLinkTarget ResolvePreviewLink(std::string_view url, std::string_view previewDirectory,
                                     std::string_view pageDirectory) {
  PreviewLinkTarget target;
  const std::optional<std::string> scheme = SchemeOf(url);
  if (!scheme) return target;
  if (*scheme != "file") {
    static constexpr std::string_view kWithinThePage[] = {"javascript", "data", "about", "blob"};
    if (std::find(std::begin(kWithinThePage), std::end(kWithinThePage), *scheme) == std::end(kWithinThePage))
      target.kind = PreviewLinkTarget::Kind::Elsewhere;
    return target;
  }

  std::string_view rest = url.substr(scheme->size() + 1);
  const std::size_t hash = rest.find('#');
  const std::string_view fragment = hash == std::string_view::npos ? std::string_view{} : rest.substr(hash + 1);
  rest = rest.substr(0, std::min(rest.find('?'), hash));
  // "file:///path" or "file://localhost/path"; another host is another machine.
  if (rest.substr(0, 2) != "//") return target;
  rest.remove_prefix(2);
  const std::size_t slash = rest.find('/');
  if (slash == std::string_view::npos) return target;
  const std::string_view host = rest.substr(0, slash);
  if (!host.empty() && host != "localhost") return target;
  if (pageDirectory.empty()) return target;

  std::string linkedPath = PercentDecoded(rest.substr(slash));
  // "file:///C:/site/menu.jsp" is the path "C:/site/menu.jsp" where paths begin with a drive.
  if (StartsWithDrive(previewDirectory) && StartsWithDrive(std::string_view(linkedPath).substr(1))) linkedPath.erase(0, 1);
  const fs::path linked = PathOfBytes(linkedPath).lexically_normal();
  const fs::path relative = linked.lexically_relative(PathOfBytes(previewDirectory).lexically_normal());
  if (relative.empty()) return target;
  target.kind = PreviewLinkTarget::Kind::Page;
  target.path = PathBytes((PathOfBytes(pageDirectory) / relative).lexically_normal());
  target.fragment = fragment;
  return target;
}

std::optional<std::string> ResolvePageLink(std::string_view href, std::string_view pageDirectory) {
  if (pageDirectory.empty() || SchemeOf(href) || href.starts_with('/')) return std::nullopt;
  const std::string_view path = href.substr(0, std::min(href.find('?'), href.find('#')));
  if (path.empty()) return std::nullopt;
  const std::string name = cp932::DecodeCp932(PercentDecoded(path));
  return PathBytes((PathOfBytes(pageDirectory) / PathOfBytes(name)).lexically_normal());
}

bool IsPageFileName(std::string_view path) {
  std::string extension = PathBytes(PathOfBytes(path).extension());
  for (char& c : extension) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  static constexpr std::string_view kPages[] = {".jsp", ".jspf", ".html", ".htm"};
  return std::find(std::begin(kPages), std::end(kPages), extension) != std::end(kPages);
}

}  // namespace velmora
