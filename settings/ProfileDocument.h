// The contents of one profile file, in wxFileConfig's format: "[Section]" lines, each followed by
// its "Entry=value" lines, names escaped with backslashes ("LogFont\ Height"), texts in UTF-8.
//
// Reading is tolerant: the file may be truncated, hand-edited or plain garbage. Lines that cannot
// be read soundly are left out and everything else is kept as it was, sections this program does
// not know included, so that the next save repairs the file without losing what was sound.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace velmora::profile {

struct ProfileEntry {
  std::string name;
  std::string value;

  bool operator==(const ProfileEntry&) const = default;
};

// Names this layer reads and writes: valid UTF-8, not empty, no control characters, no "/"
// (which would nest sections), no blank at either end, not "!..." (the format's mark of a
// locked entry), not "." or "..".
bool IsValidName(std::string_view name);

// An integer entry's text: an optional sign and decimal digits, blanks around them allowed.
// nullopt for anything else and for numbers outside the signed 32-bit range.
std::optional<std::int32_t> ParseInt(std::string_view text);

class ProfileDocument {
 public:
  ProfileDocument();
  // Left out on reading: lines that are not UTF-8, hold a NUL byte or start with a byte order
  // mark (one is taken off the start of the file), a section header that is
  // not closed or has no usable name together with the entries under it, entry lines with no
  // "=" or no name, values with an unknown escape, and all but the last of entries that repeat
  // a name. A section that appears twice is read as one.
  explicit ProfileDocument(std::string_view fileBytes);
  ~ProfileDocument();
  ProfileDocument(ProfileDocument&&) noexcept;
  ProfileDocument& operator=(ProfileDocument&&) noexcept;

  // nullopt when the section or the entry is missing or a name is not valid.
  std::optional<std::string> ReadString(std::string_view section, std::string_view entry) const;
  // nullopt also when the text is not a 32-bit number (ParseInt).
  std::optional<std::int32_t> ReadInt(std::string_view section, std::string_view entry) const;
  // The entries of a section in file order; empty when there is no such section.
  std::vector<ProfileEntry> ReadSection(std::string_view section) const;
  // The names of the sections, each once, in the order of their names.
  std::vector<std::string> Sections() const;

  // Texts are UTF-8: a sequence that is not is written as U+FFFD, and a text ends at a NUL byte.
  // False only for a name that is not valid.
  bool WriteString(std::string_view section, std::string_view entry, std::string_view text);
  bool WriteInt(std::string_view section, std::string_view entry, std::int32_t value);
  // The section and all its entries; true also when there was none.
  bool DeleteSection(std::string_view section);

  // The file as it is to be written.
  std::string Save() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> m_impl;
};

namespace test_hooks {

// Where the toolkit's internal assertions go while the profile is parsed and written: tests
// and the fuzz target make them fail loudly. nullptr restores the toolkit's own handling.
using AssertionHandler = void (*)(const char* message);
void SetToolkitAssertionHandler(AssertionHandler handler);

}  // namespace test_hooks

}  // namespace velmora::profile
