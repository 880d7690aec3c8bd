/*
 * Matches a typed query against the pictogram table and writes a chosen code as page text. The
 * query is folded first and split into words second, so ideographic spaces separate words too.
 * Each table entry must then match every word, and the name and search words are folded the same
 * way before they are compared.
 */
#include "preview/PictogramSearch.h"

#include <cstdio>

#include "text/Cp932Codec.h"
#include "res/PictogramNames.h"

namespace velmora::pictogram {
namespace {

// Full-width ASCII (U+FF01-U+FF5E) as ASCII, ASCII letters in lower case, ideographic spaces as
// spaces; everything else as it is.
std::string Fold(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  for (std::size_t i = 0; i < utf8.size(); ++i) {
    const auto c = static_cast<unsigned char>(utf8[i]);
    if (c == 0xEF && i + 2 < utf8.size()) {
      const auto b1 = static_cast<unsigned char>(utf8[i + 1]);
      const auto b2 = static_cast<unsigned char>(utf8[i + 2]);
      // Joins the payload bits of a three-byte UTF-8 sequence: EF BC A1 gives 0xFF21, which
      // becomes 0x41 and then "a".
      const unsigned code = 0xF000u | (b1 & 0x3Fu) << 6 | (b2 & 0x3Fu);
      if (code >= 0xFF01 && code <= 0xFF5E) {
        const char ascii = static_cast<char>(code - 0xFF01 + 0x21);
        out += (ascii >= 'A' && ascii <= 'Z') ? static_cast<char>(ascii - 'A' + 'a') : ascii;
        i += 2;
        continue;
      }
    }
    if (c == 0xE3 && i + 2 < utf8.size() && utf8[i + 1] == '\x80' && utf8[i + 2] == '\x80') {
      out += ' ';
      i += 2;
      continue;
    }
    out += (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : static_cast<char>(c);
  }
  return out;
}

std::vector<std::string> Words(const std::string& folded) {
  std::vector<std::string> words;
  std::size_t start = 0;
  while (start < folded.size()) {
    const std::size_t end = folded.find(' ', start);
    const std::size_t stop = end == std::string::npos ? folded.size() : end;
    // Runs of spaces give empty pieces, which are dropped; an empty word would match every entry.
    if (stop > start) words.push_back(folded.substr(start, stop - start));
    start = stop + 1;
  }
  return words;
}

bool AllOf(std::string_view text, bool (*test)(char)) {
  if (text.empty()) return false;
  for (char c : text)
    if (!test(c)) return false;
  return true;
}
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsHexDigit(char c) { return IsDigit(c) || (c >= 'a' && c <= 'f'); }

// Expects a folded word. A numeric test that fails decides nothing: the word still goes on to the
// later tests and finally the text search, so digits within a name are found too.
bool Matches(const res::PictogramName& entry, const std::string& word) {
  if (AllOf(word, IsDigit)) {
    if (std::to_string(entry.picture).starts_with(word)) return true;
    if (word.size() == 5 && std::to_string(entry.code) == word) return true;
  }
  if (word.starts_with("&#")) {
    std::string_view digits = std::string_view(word).substr(2);
    if (digits.ends_with(';')) digits.remove_suffix(1);
    if (AllOf(digits, IsDigit) && std::to_string(entry.code) == digits) return true;
  }
  if (word.size() == 4 && AllOf(word, IsHexDigit)) {
    // Lower-case hex, because folding has already turned "F89F" into "f89f".
    char hex[8];
    std::snprintf(hex, sizeof hex, "%04x", static_cast<unsigned>(entry.code));
    if (word == hex) return true;
  }
  return Fold(entry.name).find(word) != std::string::npos || Fold(entry.words).find(word) != std::string::npos;
}

}  // namespace

std::vector<int> FindPictograms(std::string_view query) {
  const std::vector<std::string> words = Words(Fold(query));
  std::vector<int> found;
  for (std::size_t i = 0; i < res::kPictogramNames.size(); ++i) {
    // Stays true when the query has no words, so every index is returned.
    bool all = true;
    for (const std::string& word : words)
      if (!Matches(res::kPictogramNames[i], word)) {
        all = false;
        break;
      }
    if (all) found.push_back(static_cast<int>(i));
  }
  return found;
}

std::string PictogramReference(int code) { return "&#" + std::to_string(code) + ";"; }

std::string PictogramRawText(int code) {
  // High byte first: 63647 is 0xF89F and gives the bytes F8 9F.
  const char bytes[2] = {static_cast<char>(code >> 8), static_cast<char>(code & 0xFF)};
  return cp932::DecodeCp932(std::string_view(bytes, 2));
}

}  // namespace velmora::pictogram
