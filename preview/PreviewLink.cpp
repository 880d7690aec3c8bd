#include "preview/PreviewLink.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <optional>
#include <vector>

#include "platform/NativePath.h"
#include "text/Cp932Codec.h"
#include "text/FileUrl.h"
#include "text/Utf8.h"

namespace velmora {
namespace {

namespace fs = std::filesystem;

bool StartsWithNoCase(std::string_view text, std::string_view start) {
  return text.size() >= start.size() &&
         std::equal(start.begin(), start.end(), text.begin(), [](char a, char b) {
           return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
         });
}

bool EqualsNoCase(std::string_view text, std::string_view other) {
  return text.size() == other.size() && StartsWithNoCase(text, other);
}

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

bool HoldsControlCharacter(std::string_view bytes) {
  return std::any_of(bytes.begin(), bytes.end(), [](char c) {
    const auto b = static_cast<unsigned char>(c);
    return b < 0x20 || b == 0x7F;
  });
}

// `name` in the page's encoding (see PreviewLinkTarget); empty when that is the same or cannot be,
// and where file names are not bytes.
std::string InPageEncoding(const std::string& name) {
  if (!FileNamesAreBytes()) return {};
  if (std::all_of(name.begin(), name.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; })) return {};
  if (utf8::IsValidUtf8(name)) {
    const cp932::EncodeResult encoded = cp932::EncodeCp932(name);
    return encoded.unencodable.empty() ? encoded.bytes : std::string();
  }
  const std::string decoded = cp932::DecodeCp932(name);
  for (std::size_t i = 0; i < decoded.size();) {
    const utf8::Utf8Char c = utf8::ReadUtf8(decoded, i);
    // Bytes that are no Shift-JIS either.
    if (c.cp >= cp932::kPreservedBytesBase) return {};
    i += c.length;
  }
  return decoded;
}

// The path of a local file address: "//localhost/p", "///p" or "/p" after the "file:"; none for
// another machine's file. The query and fragment are left out.
std::optional<std::string_view> FileAddressPath(std::string_view afterScheme) {
  afterScheme = afterScheme.substr(0, std::min(afterScheme.find('?'), afterScheme.find('#')));
  if (!afterScheme.starts_with("//")) {
    if (!afterScheme.starts_with("/")) return std::nullopt;
    return afterScheme;
  }
  afterScheme.remove_prefix(2);
  const std::size_t slash = afterScheme.find('/');
  if (slash == std::string_view::npos) return std::nullopt;
  const std::string_view host = afterScheme.substr(0, slash);
  if (!host.empty() && !EqualsNoCase(host, "localhost")) return std::nullopt;
  return afterScheme.substr(slash);
}

// The value of each href attribute in the preview text, as written.
std::vector<std::string_view> HrefValues(std::string_view text) {
  std::vector<std::string_view> values;
  for (std::size_t at = 0; at + 4 < text.size(); ++at) {
    if (!StartsWithNoCase(text.substr(at), "href") || at == 0 ||
        !std::isspace(static_cast<unsigned char>(text[at - 1])))
      continue;
    std::size_t i = at + 4;
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
    if (i >= text.size() || text[i] != '=') continue;
    ++i;
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
    if (i >= text.size()) break;
    std::size_t end;
    if (text[i] == '"' || text[i] == '\'') {
      end = text.find(text[i], i + 1);
      ++i;
    } else {
      end = i;
      while (end < text.size() && !std::isspace(static_cast<unsigned char>(text[end])) && text[end] != '>') ++end;
    }
    if (end == std::string_view::npos) break;
    values.push_back(text.substr(i, end - i));
    at = end;
  }
  return values;
}

// The path of a %-decoded file address: "/C:/site/menu.jsp" is "C:/site/menu.jsp" where paths
// begin with a drive.
fs::path LocalPath(std::string bytes, std::string_view previewDirectory) {
  if (StartsWithDrive(previewDirectory) && StartsWithDrive(std::string_view(bytes).substr(1))) bytes.erase(0, 1);
  return PathOfBytes(bytes).lexically_normal();
}

// Whether the preview text links to the local file `path` by an absolute address.
bool NamedAbsolutely(std::string_view previewText, const fs::path& path, std::string_view previewDirectory) {
  for (std::string_view value : HrefValues(previewText)) {
    std::optional<std::string_view> named;
    if (StartsWithNoCase(value, "file:")) {
      named = FileAddressPath(value.substr(5));
    } else if (value.starts_with('/') && !value.starts_with("//")) {
      named = FileAddressPath(value);
    }
    // The pane reads the page as Shift-JIS and names its characters in UTF-8.
    if (named && LocalPath(PercentDecoded(cp932::DecodeCp932(*named)), previewDirectory) == path) return true;
  }
  return false;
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
  href = first == std::string_view::npos ? std::string_view{}
                                          : href.substr(first, href.find_last_not_of(kSpace) - first + 1);
  if (SchemeOf(href)) return std::string(href);
  const std::string file = FileUrlOf(previewFilePath);
  if (href.empty()) return file;
  if (href[0] == '#' || href[0] == '?') return file + std::string(href);
  // The path part is encoded; what follows it (query, fragment) stays as written.
  const std::size_t pathEnd = std::min(href.find('?'), href.find('#'));
  const std::string_view path = href.substr(0, pathEnd);
  const std::string_view rest = pathEnd == std::string_view::npos ? std::string_view{} : href.substr(pathEnd);
  const std::string encodedPath = PercentEncodedPath(PercentDecoded(path));
  if (href.substr(0, 2) == "//") return "file:" + encodedPath + std::string(rest);
  if (href[0] == '/') return "file://" + encodedPath + std::string(rest);
  const std::u8string folder = PathOfBytes(previewFilePath).parent_path().generic_u8string();
  return FileUrlOf(std::string(folder.begin(), folder.end())) + "/" + encodedPath + std::string(rest);
}

PreviewLinkTarget ResolvePreviewLink(std::string_view url, std::string_view previewDirectory,
                                     std::string_view pageDirectory, std::string_view previewText) {
  PreviewLinkTarget target;
  const std::optional<std::string> scheme = SchemeOf(url);
  if (!scheme) return target;
  if (*scheme != "file") {
    static constexpr std::string_view kWithinThePage[] = {"javascript", "data", "about", "blob"};
    if (std::find(std::begin(kWithinThePage), std::end(kWithinThePage), *scheme) == std::end(kWithinThePage))
      target.kind = PreviewLinkTarget::Kind::Elsewhere;
    return target;
  }

  const std::string_view rest = url.substr(scheme->size() + 1);
  const std::size_t hash = rest.find('#');
  const std::string_view fragment = hash == std::string_view::npos ? std::string_view{} : rest.substr(hash + 1);
  const std::optional<std::string_view> addressPath = FileAddressPath(rest);
  if (!addressPath) return target;
  const std::string decoded = PercentDecoded(*addressPath);
  // A NUL would end the name where it is checked and opened, and not where it is judged.
  if (HoldsControlCharacter(decoded)) return target;

  const fs::path linked = LocalPath(decoded, previewDirectory);
  const fs::path relative = linked.lexically_relative(PathOfBytes(previewDirectory).lexically_normal());
  const bool insidePreview = !relative.empty() && *relative.begin() != "..";
  if (!insidePreview && NamedAbsolutely(previewText, linked, previewDirectory)) {
    target.path = PathBytes(linked);
    if (const std::string other = InPageEncoding(target.path); !other.empty()) target.pathInPageEncoding = other;
  } else {
    if (pageDirectory.empty() || relative.empty()) return target;
    const fs::path folder = PathOfBytes(pageDirectory);
    target.path = PathBytes((folder / relative).lexically_normal());
    if (const std::string other = InPageEncoding(PathBytes(relative)); !other.empty())
      target.pathInPageEncoding = PathBytes((folder / PathOfBytes(other)).lexically_normal());
  }
  target.kind = PreviewLinkTarget::Kind::Page;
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
