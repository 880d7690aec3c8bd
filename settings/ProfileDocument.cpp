#include "settings/ProfileDocument.h"

#include <wx/fileconf.h>
#include <wx/log.h>
#include <wx/mstream.h>

#include <map>

#include "text/IniLines.h"
#include "text/Utf8.h"

namespace velmora::profile {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// `text` up to its first NUL, each byte that starts no well-formed sequence as U+FFFD.
std::string ToValidUtf8(std::string_view text) {
  text = text.substr(0, text.find('\0'));
  std::string out;
  out.reserve(text.size());
  for (std::size_t pos = 0; pos < text.size();) {
    const std::size_t length = utf8::ReadUtf8(text, pos).length;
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

// The value's escapes are the format's own: \n \r \t \\ \" and nothing else.
bool HasSoundEscapes(std::string_view value) {
  for (std::size_t i = 0; i < value.size(); ++i) {
    if (value[i] != '\\') continue;
    if (++i == value.size()) return false;
    const char c = value[i];
    if (c != 'n' && c != 'r' && c != 't' && c != '\\' && c != '"') return false;
  }
  return true;
}

// A line the format's reader can take at all: UTF-8 without a NUL. A byte order mark is taken off
// the file's start only; one starting a later line would become the file's start once the lines
// before it are left out.
bool IsReadableLine(std::string_view line) {
  return line.find('\0') == std::string_view::npos && utf8::IsValidUtf8(line) && !line.starts_with(kByteOrderMark);
}

// A section name the reader takes as one section: not nothing, and not a path ("a/b", "..").
bool IsUsableSectionName(std::string_view name) {
  return !name.empty() && name.find('/') == std::string_view::npos && name != "." && name != "..";
}

// Names are told apart regardless of case, as the reader does.
wxString NameKey(std::string_view name) { return FromUtf8(name).Lower(); }

// The profile's lines as they are kept: each section once, in the order it first appears, with
// the lines of all its appearances; of entries that repeat a name only the last.
class SoundLines {
 public:
  SoundLines() : m_sections(1) {}

  void Add(std::string_view line) {
    const ini::Line read = ini::ClassifyLine(line);
    switch (read.kind) {
      case ini::LineKind::Blank:
      case ini::LineKind::Comment:
        if (!m_skippingSection) Current().lines.push_back({std::string(line)});
        return;
      case ini::LineKind::Group:
        m_skippingSection = !IsUsableSectionName(read.name);
        if (!m_skippingSection) EnterSection(line, read.name);
        return;
      case ini::LineKind::UnclosedGroup:
        m_skippingSection = true;
        return;
      case ini::LineKind::Entry:
        if (!m_skippingSection && !read.name.empty() && HasSoundEscapes(read.value)) AddEntry(line, read.name);
        return;
      case ini::LineKind::NotAnEntry:
        return;
    }
  }

  std::string Text() const {
    std::string text;
    for (const Section& section : m_sections) {
      if (!section.header.empty()) text.append(section.header).append("\n");
      for (const Line& line : section.lines)
        if (!line.dropped) text.append(line.text).append("\n");
    }
    return text;
  }

 private:
  struct Line {
    std::string text;
    bool dropped = false;
  };
  struct Section {
    std::string header;  // empty for the entries before the first section
    std::vector<Line> lines;
    std::map<wxString, std::size_t> entryLines;  // by NameKey
  };

  Section& Current() { return m_sections[m_current]; }

  // A section that appears again goes on where it was.
  void EnterSection(std::string_view header, std::string_view name) {
    const auto [found, added] = m_sectionIndex.try_emplace(NameKey(name), m_sections.size());
    if (added) m_sections.push_back({std::string(header), {}, {}});
    m_current = found->second;
  }

  // The last of entries with one name holds; the earlier ones go.
  void AddEntry(std::string_view line, std::string_view name) {
    Section& section = Current();
    const auto [found, added] = section.entryLines.try_emplace(NameKey(name), section.lines.size());
    if (!added) {
      section.lines[found->second].dropped = true;
      found->second = section.lines.size();
    }
    section.lines.push_back({std::string(line)});
  }

  std::vector<Section> m_sections;
  std::map<wxString, std::size_t> m_sectionIndex;  // by NameKey
  std::size_t m_current = 0;
  bool m_skippingSection = false;  // under a header the reader cannot take, with its entries
};

// The profile text with every line that the format's reader would misread or trip over left
// out (see the class comment), repeated sections merged, all else as it was.
std::string KeepSoundLines(std::string_view bytes) {
  if (bytes.starts_with(kByteOrderMark)) bytes.remove_prefix(kByteOrderMark.size());
  SoundLines kept;
  for (const std::string_view line : ini::SplitLines(bytes))
    if (IsReadableLine(line)) kept.Add(line);
  return kept.Text();
}

wxString KeyPath(std::string_view section, std::string_view entry) {
  return "/" + FromUtf8(section) + "/" + FromUtf8(entry);
}

}  // namespace

bool IsValidName(std::string_view name) {
  if (name.empty() || name == "." || name == ".." || name.front() == '!') return false;
  if (!utf8::IsValidUtf8(name)) return false;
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
