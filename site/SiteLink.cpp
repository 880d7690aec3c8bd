#include "site/SiteLink.h"

#include <optional>
#include <vector>

#include "site/SiteNames.h"

namespace velmora::site {

namespace {

bool IsAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsAsciiDigit(char c) { return c >= '0' && c <= '9'; }
bool IsAddressSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f'; }

std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && IsAddressSpace(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsAddressSpace(text.back())) text.remove_suffix(1);
  return text;
}

// Whether the address begins with a scheme: a letter, then letters, digits, "+", "-" or ".", then
// ":", all before any "/", "?" or "#".
bool HasScheme(std::string_view address) {
  if (address.empty() || !IsAsciiLetter(address.front())) return false;
  for (char c : address.substr(1)) {
    if (c == ':') return true;
    if (!IsAsciiLetter(c) && !IsAsciiDigit(c) && c != '+' && c != '-' && c != '.') return false;
  }
  return false;
}

int HexValue(char c) {
  if (IsAsciiDigit(c)) return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// The path with its %-escapes decoded; an escaped name is read as the file names are (UTF-8, or
// Shift-JIS as the old sites escaped theirs). None when the bytes are neither.
std::optional<std::string> Unescaped(std::string_view path, SiteNaming naming) {
  std::string bytes;
  for (std::size_t i = 0; i < path.size(); ++i) {
    if (path[i] == '%' && i + 2 < path.size() && HexValue(path[i + 1]) >= 0 && HexValue(path[i + 2]) >= 0) {
      bytes.push_back(static_cast<char>(HexValue(path[i + 1]) * 16 + HexValue(path[i + 2])));
      i += 2;
    } else {
      bytes.push_back(path[i]);
    }
  }
  return FileNameAsUtf8(bytes, naming);
}

std::vector<std::string_view> Names(std::string_view path) {
  std::vector<std::string_view> names;
  for (std::size_t from = 0; from <= path.size();) {
    const std::size_t slash = std::min(path.find('/', from), path.size());
    names.push_back(path.substr(from, slash - from));
    from = slash + 1;
  }
  return names;
}

}  // namespace

SiteLink ResolveSiteLink(std::string_view address, std::string_view pagePath, SiteNaming naming) {
  SiteLink link;
  const std::string_view written = Trimmed(address);
  const std::size_t fragmentAt = std::min(written.find('#'), written.size());
  const std::size_t queryAt = std::min(written.substr(0, fragmentAt).find('?'), fragmentAt);
  link.m_path = written.substr(0, queryAt);
  link.m_query = written.substr(queryAt, fragmentAt - queryAt);
  link.m_fragment = written.substr(fragmentAt);
  if (HasScheme(written) || written.starts_with("//")) return link;
  if (link.m_path.empty()) {
    link.m_kind = SiteLink::Kind::ThisPage;
    return link;
  }
  // Escapes that make no name make no name of the site either: the link leads nowhere there.
  const std::string path = Unescaped(link.m_path, naming).value_or(link.m_path);
  link.m_fromSiteRoot = path.starts_with('/');
  // From the page's folder, name by name: "." stays, ".." climbs, an empty name is no step.
  std::vector<std::string_view> folders;
  if (!link.m_fromSiteRoot) {
    folders = Names(pagePath);
    folders.pop_back();
  }
  const std::vector<std::string_view> names = Names(path);
  for (std::size_t i = 0; i < names.size(); ++i) {
    const std::string_view name = names[i];
    const bool last = i + 1 == names.size();
    if (name == "..") {
      if (folders.empty()) {
        link.m_kind = SiteLink::Kind::OutsideSite;
        return link;
      }
      folders.pop_back();
    } else if (!name.empty() && name != ".") {
      folders.push_back(name);
      if (last) {
        link.m_kind = SiteLink::Kind::InSite;
        for (std::size_t k = 0; k < folders.size(); ++k) {
          if (k > 0) link.m_target += '/';
          link.m_target += folders[k];
        }
        return link;
      }
    }
  }
  // A folder: its address ends with "/" (or is the site's own).
  link.m_kind = SiteLink::Kind::InSite;
  for (std::string_view folder : folders) link.m_target.append(folder).append("/");
  return link;
}

std::string RelativeAddress(std::string_view fromPage, std::string_view toPath) {
  std::vector<std::string_view> from = Names(fromPage);
  from.pop_back();
  const std::vector<std::string_view> to = Names(toPath);
  std::size_t common = 0;
  while (common < from.size() && common + 1 < to.size() && from[common] == to[common]) ++common;
  std::string address;
  for (std::size_t i = common; i < from.size(); ++i) address += "../";
  for (std::size_t i = common; i < to.size(); ++i) {
    for (char c : to[i]) {
      // What would end the path or change its meaning, and spaces, which an address cannot hold.
      if (c == '%' || c == '?' || c == '#' || c == ' ' || c == '"' || c == '\'' || c == '<' || c == '>') {
        static constexpr char kHex[] = "0123456789ABCDEF";
        address += '%';
        address += kHex[static_cast<unsigned char>(c) >> 4];
        address += kHex[static_cast<unsigned char>(c) & 0xF];
      } else {
        address += c;
      }
    }
    if (i + 1 < to.size()) address += '/';
  }
  return address;
}

}  // namespace velmora::site
