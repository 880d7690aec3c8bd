/*
 * Turns the raw bytes of a file name into UTF-8 text and classifies page names by their endings.
 * ReadAsUtf8 sorts the bytes into three readings, which the naming functions weigh against a trial
 * decoding from code page 932. The two predicates let a caller learn from a whole folder which
 * naming to hand to FileNameAsUtf8.
 */
#include "site/SiteNames.h"

#include <array>

#include "text/Cp932ToUnicode.h"
#include "text/Utf8.h"

namespace velmora::site {

namespace {

// How UTF-8 reads the bytes: not at all, as ASCII and characters of two bytes only, or with
// longer characters too.
enum class Utf8Reading { None, UpToTwoBytes, Longer };

// Empty and ASCII names give UpToTwoBytes. C3 BD gives the same, E3 81 82 gives Longer, and one
// unreadable byte gives None for the whole name.
Utf8Reading ReadAsUtf8(std::string_view bytes) {
  Utf8Reading reading = Utf8Reading::UpToTwoBytes;
  for (std::size_t at = 0; at < bytes.size();) {
    const std::size_t length = utf8::ReadUtf8(bytes, at).length;
    if (length == 0) return Utf8Reading::None;
    if (length > 2) reading = Utf8Reading::Longer;
    at += length;
  }
  return reading;
}

bool IsAscii(std::string_view bytes) {
  for (char c : bytes)
    if (static_cast<unsigned char>(c) >= 0x80) return false;
  return true;
}

char LowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// Only `text` is folded, so `lowerSuffix` has to be in lower case already.
bool EndsWithIgnoringCase(std::string_view text, std::string_view lowerSuffix) {
  if (text.size() < lowerSuffix.size()) return false;
  const std::string_view end = text.substr(text.size() - lowerSuffix.size());
  for (std::size_t i = 0; i < end.size(); ++i)
    if (LowerAscii(end[i]) != lowerSuffix[i]) return false;
  return true;
}

std::string_view LastName(std::string_view path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

}  // namespace

std::optional<std::string> FileNameAsUtf8(std::string_view bytes, SiteNaming naming) {
  const Utf8Reading reading = ReadAsUtf8(bytes);
  if (reading == Utf8Reading::Longer || (reading == Utf8Reading::UpToTwoBytes && naming == SiteNaming::Utf8))
    return std::string(bytes);
  cp932::UnicodeText text = cp932::Cp932ToUnicode(bytes);
  if (text.undecodable == 0) return std::move(text.utf8);
  // Reached with this reading only under Shift-JIS naming: bytes that code page 932 cannot decode
  // are still good UTF-8 and are kept.
  if (reading == Utf8Reading::UpToTwoBytes) return std::string(bytes);
  return std::nullopt;
}

bool IsShiftJisOnlyName(std::string_view bytes) {
  return ReadAsUtf8(bytes) == Utf8Reading::None && cp932::Cp932ToUnicode(bytes).undecodable == 0;
}

bool IsNamingAmbiguous(std::string_view bytes) {
  // ASCII is ruled out first, since it too reads as UpToTwoBytes and would make plain names count
  // as ambiguous.
  return !IsAscii(bytes) && ReadAsUtf8(bytes) == Utf8Reading::UpToTwoBytes && cp932::Cp932ToUnicode(bytes).undecodable == 0;
}

bool IsJspPageName(std::string_view name) { return EndsWithIgnoringCase(LastName(name), ".jsp"); }

// Cuts four bytes unchecked, so the name must have passed IsJspPageName.
std::string ExportedPageName(std::string_view pageName) {
  return std::string(pageName.substr(0, pageName.size() - 4)) + ".html";
}

bool IsEntryPageName(std::string_view pageName) {
  // The welcome files of the servers that ran these sites.
  static constexpr std::array<std::string_view, 4> kEntryPages = {"index.jsp", "default.jsp", "top.jsp", "home.jsp"};
  // The sizes are compared as well because the suffix test alone would accept "myindex.jsp".
  const std::string_view name = LastName(pageName);
  for (std::string_view entry : kEntryPages)
    if (name.size() == entry.size() && EndsWithIgnoringCase(name, entry)) return true;
  return false;
}

}  // namespace velmora::site
