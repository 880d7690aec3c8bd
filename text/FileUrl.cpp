/*
 * Converts between local paths and file URLs, decoding or encoding percent escapes byte by byte.
 * FileUrlPath cuts off the query and fragment before it decodes, so an escaped "?" or "#" stays
 * part of the path. A drive's path gains a slash before its letter in a URL and loses it on the
 * way back.
 */
#include "text/FileUrl.h"

#include <cctype>

namespace velmora {
namespace {

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// The prefix must be in lower case, as only the text is folded.
bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
  return true;
}

// Whether `path` begins with a drive, as a Windows path does ("C:\", "C:/").
bool StartsWithDrive(std::string_view path) {
  return path.size() >= 3 && std::isalpha(static_cast<unsigned char>(path[0])) && path[1] == ':' &&
         (path[2] == '\\' || path[2] == '/');
}

}  // namespace

std::string PercentDecoded(std::string_view text) {
  std::string bytes;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '%' && i + 2 < text.size() && HexDigit(text[i + 1]) >= 0 && HexDigit(text[i + 2]) >= 0) {
      bytes += static_cast<char>(HexDigit(text[i + 1]) * 16 + HexDigit(text[i + 2]));
      // Together with the loop's own step this passes the whole escape, so decoded bytes are not
      // decoded again: "%2541" gives "%41".
      i += 2;
    } else {
      bytes += text[i];
    }
  }
  return bytes;
}

// Looser than FileUrlPath, which also needs the two slashes: "file:a" passes here but has no path
// there.
bool IsFileUrl(std::string_view url) { return StartsWithNoCase(url, "file:"); }

std::optional<std::string> FileUrlPath(std::string_view url) {
  constexpr std::string_view kScheme = "file://";
  if (!StartsWithNoCase(url, kScheme)) return std::nullopt;
  std::string_view rest = url.substr(kScheme.size());
  rest = rest.substr(0, rest.find_first_of("?#"));
  const std::size_t slash = rest.find('/');
  if (slash == std::string_view::npos) return std::nullopt;
  constexpr std::string_view kThisMachine = "localhost";
  const std::string_view host = rest.substr(0, slash);
  // The size test makes the prefix comparison one of whole names, so "localhost2" is refused.
  if (!host.empty() && !(host.size() == kThisMachine.size() && StartsWithNoCase(host, kThisMachine)))
    return std::nullopt;
  std::string path = PercentDecoded(rest.substr(slash));
  // Checked after decoding, so that "%0A" is refused just as a raw line feed is.
  for (unsigned char c : path)
    if (c < 0x20 || c == 0x7f) return std::nullopt;
  // "file:///C:/site/a.gif" names the path "C:/site/a.gif" of a drive.
  if (StartsWithDrive(std::string_view(path).substr(1))) path.erase(0, 1);
  return path;
}

std::string FileUrlOf(std::string_view path) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string url = "file://";
  // A drive's path: "file:///C:/...", its backslashes as slashes.
  const bool drive = StartsWithDrive(path);
  if (drive) {
    // The drive is written here because the loop below would turn its colon into "%3A".
    url += '/';
    url += path.substr(0, 2);
    path.remove_prefix(2);
  }
  for (unsigned char c : path) {
    if (drive && c == '\\') c = '/';
    // isalnum depends on the locale; the bound keeps bytes above ASCII escaped in any locale.
    if (std::isalnum(c) && c < 0x80) {
      url += static_cast<char>(c);
    } else if (c == '/' || c == '-' || c == '.' || c == '_' || c == '~') {
      url += static_cast<char>(c);
    } else {
      url += '%';
      url += kHex[c >> 4];
      url += kHex[c & 0xf];
    }
  }
  return url;
}

}  // namespace velmora
