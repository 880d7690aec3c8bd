// The profile reader on arbitrary bytes: no crash, no toolkit assertion, and what it saves is a
// sound file that reads back the same, with a value written into it intact.
#include <clocale>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "settings/ProfileDocument.h"

using velmora::profile::ProfileDocument;

namespace {

void AbortOnToolkitAssertion(const char* message) {
  std::fprintf(stderr, "toolkit assertion: %s\n", message);
  std::abort();
}

void Check(bool condition, const char* what) {
  if (!condition) {
    std::fprintf(stderr, "check failed: %s\n", what);
    std::abort();
  }
}

bool IsValidUtf8WithoutNul(std::string_view text) {
  for (std::size_t i = 0; i < text.size();) {
    const auto b = static_cast<unsigned char>(text[i]);
    std::size_t length = b < 0x80 ? 1 : b >= 0xC2 && b <= 0xDF ? 2 : b >= 0xE0 && b <= 0xEF ? 3 : b >= 0xF0 && b <= 0xF4 ? 4 : 0;
    if (b == 0 || length == 0 || i + length > text.size()) return false;
    for (std::size_t k = 1; k < length; ++k)
      if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return false;
    const auto b1 = static_cast<unsigned char>(length > 1 ? text[i + 1] : 0);
    if ((b == 0xE0 && b1 < 0xA0) || (b == 0xED && b1 > 0x9F) || (b == 0xF0 && b1 < 0x90) || (b == 0xF4 && b1 > 0x8F))
      return false;
    i += length;
  }
  return true;
}

const char* const kSections[] = {"Font Setting", "Setting", "Recent File List", "S"};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool installed = [] {
    velmora::profile::test_hooks::SetToolkitAssertionHandler(AbortOnToolkitAssertion);
    // Names compare without regard to case by the locale's rules; a UTF-8 locale, as the editor
    // runs in, folds far more than ASCII.
    std::setlocale(LC_ALL, "C.UTF-8");
    return true;
  }();
  (void)installed;
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);

  ProfileDocument document(bytes);
  for (const char* section : kSections) {
    for (const auto& entry : document.ReadSection(section)) {
      document.ReadString(section, entry.name);
      document.ReadInt(section, entry.name);
    }
  }

  // The saved file is sound: reading and saving it again changes nothing, and it reads the same.
  const std::string saved = document.Save();
  const ProfileDocument reread(saved);
  Check(reread.Save() == saved, "a saved profile saves again unchanged");
  for (const char* section : kSections) Check(reread.ReadSection(section) == document.ReadSection(section), "sections read the same");

  // A value written into whatever was there comes back whole; the input's first line serves as
  // an entry name when it is one, the rest as the text.
  const std::size_t lineEnd = bytes.find('\n');
  const std::string_view name = bytes.substr(0, lineEnd == std::string_view::npos ? 0 : lineEnd);
  const std::string_view text = lineEnd == std::string_view::npos ? bytes : bytes.substr(lineEnd + 1);
  const std::string entry = velmora::profile::IsValidName(name) ? std::string(name) : "Entry";
  Check(document.WriteString("Font Setting", entry, text), "a valid name is written");
  const auto before = document.ReadString("Font Setting", entry);
  Check(before.has_value(), "a written value reads");
  if (IsValidUtf8WithoutNul(text)) Check(*before == text, "a valid text reads as written");
  const ProfileDocument written(document.Save());
  Check(written.ReadString("Font Setting", entry) == before, "a written value survives the save");
  return 0;
}
