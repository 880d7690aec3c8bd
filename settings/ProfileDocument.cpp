#include "settings/ProfileDocument.h"

#include <wx/fileconf.h>
#include <wx/log.h>
#include <wx/mstream.h>

#include <map>

namespace velmora::profile {
namespace {

// Length of the well-formed UTF-8 sequence at `pos` (shortest form, no surrogates, at most
// U+10FFFF); 0 when the bytes there are not one.
std::size_t Utf8SequenceLength(std::string_view text, std::size_t pos) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(pos);
  if (lead < 0x80) return 1;
  std::size_t length;
  unsigned char low = 0x80, high = 0xBF;  // range of the second byte
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    if (lead == 0xE0) low = 0xA0;
    if (lead == 0xED) high = 0x9F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;
  } else {
    return 0;
  }
  if (pos + length > text.size()) return 0;
  if (byte(pos + 1) < low || byte(pos + 1) > high) return 0;
  for (std::size_t i = 2; i < length; ++i)
    if (byte(pos + i) < 0x80 || byte(pos + i) > 0xBF) return 0;
  return length;
}

bool IsValidUtf8(std::string_view text) {
  for (std::size_t pos = 0; pos < text.size();) {
    const std::size_t length = Utf8SequenceLength(text, pos);
    if (length == 0) return false;
    pos += length;
  }
  return true;
}

// `text` up to its first NUL, each byte that starts no well-formed sequence as U+FFFD.
std::string ToValidUtf8(std::string_view text) {
  text = text.substr(0, text.find('\0'));
  std::string out;
  out.reserve(text.size());
  for (std::size_t pos = 0; pos < text.size();) {
    const std::size_t length = Utf8SequenceLength(text, pos);
    if (length == 0) {
      out += "\xEF\xBF\xBD";
      ++pos;
    } else {
      out.append(text, pos, length);
      pos += length;
    }
  }
  return out;
}

wxString FromUtf8(std::string_view text) { return wxString::FromUTF8(text.data(), text.size()); }

std::string ToUtf8(const wxString& text) {
  const wxScopedCharBuffer buffer = text.utf8_str();
  return std::string(buffer.data(), buffer.length());
}

bool IsAsciiBlank(wxUniChar c) { return c == ' ' || c == '\t' || c == '\v' || c == '\f'; }

// A name as the format spells it, its backslash escapes taken out.
wxString Unescape(const wxString& spelled) {
  wxString name;
  for (std::size_t i = 0; i < spelled.length(); ++i) {
    if (spelled[i] == '\\' && ++i == spelled.length()) break;
    name += spelled[i];
  }
  return name;
}

// The value's escapes are the format's own: \n \r \t \\ \" and nothing else.
bool HasSoundEscapes(const wxString& value, std::size_t from) {
  for (std::size_t i = from; i < value.length(); ++i) {
    if (value[i] != '\\') continue;
    if (++i == value.length()) return false;
    const wxUniChar c = value[i];
    if (c != 'n' && c != 'r' && c != 't' && c != '\\' && c != '"') return false;
  }
  return true;
}

// The profile text with every line that the format's reader would misread or trip over left
// out (see the class comment), repeated sections merged, all else as it was.
std::string KeepSoundLines(std::string_view bytes) {
  struct Line {
    wxString text;
    bool dropped = false;
  };
  struct Section {
    wxString header;  // empty for the entries before the first section
    std::vector<Line> lines;
    std::map<wxString, std::size_t> entryLines;  // by name in lower case
  };
  std::vector<Section> sections(1);
  std::map<wxString, std::size_t> sectionIndex;  // by name in lower case
  Section* current = &sections[0];
  bool skippingUnreadableSection = false;

  if (bytes.substr(0, 3) == "\xEF\xBB\xBF") bytes.remove_prefix(3);
  std::size_t pos = 0;
  while (pos < bytes.size()) {
    // Lines end with "\n", "\r\n" or "\r", as the reader takes them.
    std::size_t end = bytes.find_first_of("\r\n", pos);
    std::size_t next;
    if (end == std::string_view::npos) {
      end = next = bytes.size();
    } else {
      next = bytes.compare(end, 2, "\r\n") == 0 ? end + 2 : end + 1;
    }
    const std::string_view raw = bytes.substr(pos, end - pos);
    pos = next;

    // A byte order mark is taken off the file's start only; one starting a later line would
    // become the file's start once the lines before it are left out.
    if (raw.find('\0') != std::string_view::npos || !IsValidUtf8(raw) || raw.substr(0, 3) == "\xEF\xBB\xBF")
      continue;
    const wxString line = FromUtf8(raw);
    std::size_t start = 0;
    while (start < line.length() && wxIsspace(line[start])) ++start;

    if (start == line.length() || line[start] == ';' || line[start] == '#') {
      if (!skippingUnreadableSection) current->lines.push_back({line});
      continue;
    }

    if (line[start] == '[') {
      wxString name;
      std::size_t i = start + 1;
      bool closed = false;
      for (; i < line.length(); ++i) {
        if (line[i] == '\\') {
          if (++i == line.length()) break;
        } else if (line[i] == ']') {
          closed = true;
          break;
        }
        name += line[i];
      }
      // A name the reader would take as a path ("a/b", "..") or as nothing is no section.
      skippingUnreadableSection =
          !closed || name.empty() || name.Find('/') != wxNOT_FOUND || name == "." || name == "..";
      if (skippingUnreadableSection) continue;
      const wxString key = name.Lower();
      const auto found = sectionIndex.find(key);
      if (found != sectionIndex.end()) {
        current = &sections[found->second];
      } else {
        sectionIndex.emplace(key, sections.size());
        sections.push_back({line, {}, {}});
        current = &sections.back();
      }
      continue;
    }

    if (skippingUnreadableSection) continue;
    std::size_t i = start;
    while (i < line.length() && line[i] != '=') {
      if (line[i] == '\\' && i + 1 < line.length()) ++i;
      ++i;
    }
    if (i == line.length()) continue;  // no "="
    std::size_t nameEnd = i;
    while (nameEnd > start && IsAsciiBlank(line[nameEnd - 1])) --nameEnd;
    const wxString name = Unescape(line.Mid(start, nameEnd - start));
    if (name.empty() || !HasSoundEscapes(line, i + 1)) continue;
    // The last of entries with one name holds; the earlier ones go.
    const wxString key = name.Lower();
    const auto earlier = current->entryLines.find(key);
    if (earlier != current->entryLines.end()) current->lines[earlier->second].dropped = true;
    current->entryLines[key] = current->lines.size();
    current->lines.push_back({line});
  }

  wxString text;
  for (const Section& section : sections) {
    if (!section.header.empty()) text << section.header << '\n';
    for (const Line& line : section.lines)
      if (!line.dropped) text << line.text << '\n';
  }
  return ToUtf8(text);
}

wxString KeyPath(std::string_view section, std::string_view entry) {
  return "/" + FromUtf8(section) + "/" + FromUtf8(entry);
}

}  // namespace

bool IsValidName(std::string_view name) {
  if (name.empty() || name == "." || name == ".." || name.front() == '!') return false;
  if (!IsValidUtf8(name)) return false;
  for (const char c : name) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7F || c == '/') return false;
  }
  const wxString wide = FromUtf8(name);
  return !wxIsspace(wide[0]) && !wxIsspace(wide.Last());
}

std::optional<std::int32_t> ParseInt(std::string_view text) {
  const auto isBlank = [](char c) { return c == ' ' || c == '\t'; };
  while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
  bool negative = false;
  if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  if (text.empty()) return std::nullopt;
  const std::int64_t limit = negative ? std::int64_t{1} << 31 : (std::int64_t{1} << 31) - 1;
  std::int64_t magnitude = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    magnitude = magnitude * 10 + (c - '0');
    if (magnitude > limit) return std::nullopt;
  }
  return static_cast<std::int32_t>(negative ? -magnitude : magnitude);
}

struct ProfileDocument::Impl {
  std::unique_ptr<wxFileConfig> config;

  explicit Impl(std::string_view fileBytes) {
    const std::string sound = KeepSoundLines(fileBytes);
    // The reader reports what it skips through wxLog, which a GUI shows in a message box.
    wxLogNull quiet;
    wxMemoryInputStream stream(sound.data(), sound.size());
    config = std::make_unique<wxFileConfig>(stream, wxConvUTF8);
    // Values are taken as they are: a recent file's path may well hold a "$".
    config->SetExpandEnvVars(false);
    config->DisableAutoSave();
  }
};

ProfileDocument::ProfileDocument() : ProfileDocument(std::string_view{}) {}
ProfileDocument::ProfileDocument(std::string_view fileBytes) : m_impl(std::make_unique<Impl>(fileBytes)) {}
ProfileDocument::~ProfileDocument() = default;
ProfileDocument::ProfileDocument(ProfileDocument&&) noexcept = default;
ProfileDocument& ProfileDocument::operator=(ProfileDocument&&) noexcept = default;

std::optional<std::string> ProfileDocument::ReadString(std::string_view section,
                                                       std::string_view entry) const {
  if (!IsValidName(section) || !IsValidName(entry)) return std::nullopt;
  wxLogNull quiet;
  wxString value;
  if (!m_impl->config->Read(KeyPath(section, entry), &value)) return std::nullopt;
  return ToUtf8(value);
}

std::optional<std::int32_t> ProfileDocument::ReadInt(std::string_view section, std::string_view entry) const {
  const std::optional<std::string> text = ReadString(section, entry);
  return text ? ParseInt(*text) : std::nullopt;
}

std::vector<ProfileEntry> ProfileDocument::ReadSection(std::string_view section) const {
  std::vector<ProfileEntry> entries;
  if (!IsValidName(section)) return entries;
  wxLogNull quiet;
  wxFileConfig& config = *m_impl->config;
  const wxString path = "/" + FromUtf8(section);
  if (!config.HasGroup(path)) return entries;
  config.SetPath(path);
  wxString name;
  long cookie = 0;
  for (bool more = config.GetFirstEntry(name, cookie); more; more = config.GetNextEntry(name, cookie)) {
    wxString value;
    config.Read(name, &value);
    entries.push_back({ToUtf8(name), ToUtf8(value)});
  }
  config.SetPath("/");
  return entries;
}

std::vector<std::string> ProfileDocument::Sections() const {
  std::vector<std::string> sections;
  wxLogNull quiet;
  wxFileConfig& config = *m_impl->config;
  config.SetPath("/");
  wxString name;
  long cookie = 0;
  for (bool more = config.GetFirstGroup(name, cookie); more; more = config.GetNextGroup(name, cookie))
    sections.push_back(ToUtf8(name));
  return sections;
}

bool ProfileDocument::WriteString(std::string_view section, std::string_view entry, std::string_view text) {
  if (!IsValidName(section) || !IsValidName(entry)) return false;
  wxLogNull quiet;
  return m_impl->config->Write(KeyPath(section, entry), FromUtf8(ToValidUtf8(text)));
}

bool ProfileDocument::WriteInt(std::string_view section, std::string_view entry, std::int32_t value) {
  return WriteString(section, entry, std::to_string(value));
}

bool ProfileDocument::DeleteSection(std::string_view section) {
  if (!IsValidName(section)) return false;
  wxLogNull quiet;
  const wxString path = "/" + FromUtf8(section);
  if (m_impl->config->HasGroup(path)) m_impl->config->DeleteGroup(path);
  return true;
}

std::string ProfileDocument::Save() const {
  wxLogNull quiet;
  wxMemoryOutputStream stream;
  m_impl->config->Save(stream, wxConvUTF8);
  std::string bytes(stream.GetLength(), '\0');
  stream.CopyTo(bytes.data(), bytes.size());
  // Lines end with LF on every system (wx ends them as the system does); values never hold a
  // line break of their own, the format escapes it.
  std::string lines;
  lines.reserve(bytes.size());
  for (std::size_t at = 0; at < bytes.size(); ++at)
    if (!(bytes[at] == '\r' && at + 1 < bytes.size() && bytes[at + 1] == '\n')) lines += bytes[at];
  return lines;
}

namespace test_hooks {
namespace {

AssertionHandler g_assertionHandler = nullptr;

void ForwardAssertion(const wxString& file, int line, const wxString& function, const wxString& condition,
                      const wxString& message) {
  const wxString text = wxString::Format("%s(%d) in %s: %s %s", file, line, function, condition, message);
  g_assertionHandler(ToUtf8(text).c_str());
}

}  // namespace

void SetToolkitAssertionHandler(AssertionHandler handler) {
  g_assertionHandler = handler;
  if (handler) {
    wxSetAssertHandler(ForwardAssertion);
  } else {
    wxSetDefaultAssertHandler();
  }
}

}  // namespace test_hooks

}  // namespace velmora::profile
