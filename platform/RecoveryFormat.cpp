/*
 * Turns recovered pages and save records into bytes and back. The formatting functions build on
 * AppendField, which puts a byte count before each field, so paths and text need no escaping and
 * may hold line breaks themselves. The parsing functions check the first line, then move a Reader
 * through the rest, which takes whole lines and counted bytes from the front. Each mismatch, short
 * field or leftover byte makes the whole content count as nothing, so a caller never gets a
 * half-filled result.
 */
#include "platform/RecoveryFormat.h"

#include <charconv>

namespace velmora::recovery {
namespace {

// The line break belongs to the match, so a first line ending in "12" is not taken for format 1.
constexpr std::string_view kFirstLine = "Velmora recovery file 1\n";
constexpr std::string_view kRecordFirstLine = "Velmora save in place 1\n";

// For example, the name "path" with the bytes "/a" gives "path 2", a line break, then "/a". The
// caller adds the break after the bytes where another field follows.
void AppendField(std::string& out, std::string_view name, std::string_view bytes) {
  out += name;
  out += ' ';
  out += std::to_string(bytes.size());
  out += '\n';
  out += bytes;
}

// The numbers after the name of a line, separated by single spaces.
template <typename... T>
bool ParseNumbers(std::string_view text, T&... numbers) {
  bool ok = true;
  // Takes one space and one number off the front; after a failure the remaining numbers are left
  // alone. With two numbers asked for, " 12 7" gives 12 and 7, while " 12" and " 12 7 " both fail.
  auto one = [&](auto& number) {
    if (!ok) return;
    if (text.empty() || text.front() != ' ') {
      ok = false;
      return;
    }
    text.remove_prefix(1);
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (error != std::errc() || end == text.data()) ok = false;
    text.remove_prefix(static_cast<std::size_t>(end - text.data()));
  };
  (one(numbers), ...);
  return ok && text.empty();
}

// Reads a content line by line and field by field.
class Reader {
 public:
  explicit Reader(std::string_view content) : m_rest(content) {}

  bool Line(std::string_view& line) {
    const std::size_t end = m_rest.find('\n');
    if (end == std::string_view::npos) return false;
    line = m_rest.substr(0, end);
    m_rest.remove_prefix(end + 1);
    return true;
  }
  bool Bytes(std::size_t count, std::string& out) {
    // Checked before copying, so a damaged length larger than what is left fails without an
    // allocation of that size.
    if (m_rest.size() < count) return false;
    out.assign(m_rest.substr(0, count));
    m_rest.remove_prefix(count);
    return true;
  }
  // The field `name`: a line with its name and length, then its bytes.
  bool Field(std::string_view name, std::string& out) {
    std::string_view line;
    std::size_t length = 0;
    // ParseNumbers wants a space first, so a line "pages 5" does not pass for the field "page".
    return Line(line) && line.starts_with(name) && ParseNumbers(line.substr(name.size()), length) &&
           Bytes(length, out);
  }
  bool LineBreak() {
    std::string lineBreak;
    return Bytes(1, lineBreak) && lineBreak == "\n";
  }
  bool AtEnd() const { return m_rest.empty(); }

 private:
  // A view into the caller's content, as are the lines handed out: the content must outlive both.
  std::string_view m_rest;
};

}  // namespace

std::string FormatRecoveryFile(const RecoveredPage& page) {
  std::string out(kFirstLine);
  AppendField(out, "path", page.pagePath);
  out += '\n';
  // Left out when the page has no stamp; the parser then leaves the optional empty.
  if (page.stamp) {
    const FileStamp& s = *page.stamp;
    out += "stamp " + std::to_string(s.device) + " " + std::to_string(s.inode) + " " + std::to_string(s.size) + " " +
           std::to_string(s.modified.tv_sec) + " " + std::to_string(s.modified.tv_nsec) + "\n";
  }
  if (!page.text.empty()) {
    AppendField(out, "text", page.text);
    out += '\n';
  }
  AppendField(out, "page", page.bytes);
  return out;
}

std::optional<RecoveredPage> ParseRecoveryFile(std::string_view content) {
  if (!content.starts_with(kFirstLine)) return std::nullopt;
  Reader reader(content.substr(kFirstLine.size()));
  RecoveredPage page;
  std::string_view line;
  bool sawPath = false;
  while (reader.Line(line)) {
    // Without a space the whole line becomes the name and the values are empty, which ParseNumbers
    // refuses.
    const std::string_view name = line.substr(0, line.find(' '));
    const std::string_view values = line.substr(name.size());
    if (name == "stamp") {
      FileStamp stamp;
      long long seconds = 0;
      long nanoseconds = 0;
      if (!ParseNumbers(values, stamp.device, stamp.inode, stamp.size, seconds, nanoseconds)) return std::nullopt;
      stamp.modified.tv_sec = static_cast<std::time_t>(seconds);
      stamp.modified.tv_nsec = nanoseconds;
      page.stamp = stamp;
      continue;
    }
    std::size_t length = 0;
    if (!ParseNumbers(values, length)) return std::nullopt;
    std::string* field = name == "path" ? &page.pagePath : name == "text" ? &page.text : name == "page" ? &page.bytes : nullptr;
    // An unknown field name refuses the whole content, so a new field cannot be added without
    // older readers rejecting the file.
    if (!field || !reader.Bytes(length, *field)) return std::nullopt;
    if (name == "path") sawPath = true;
    // The page's bytes must reach exactly to the end, and a path field must have come before, even
    // one of length 0.
    if (name == "page") return sawPath && reader.AtEnd() ? std::optional(std::move(page)) : std::nullopt;
    // Every field but the last ends with its own line break.
    if (!reader.LineBreak()) return std::nullopt;
  }
  // The lines ran out before a "page" field, as in content cut short.
  return std::nullopt;
}

std::string FormatSaveInPlaceRecord(const SaveInPlaceRecord& record) {
  std::string out(kRecordFirstLine);
  AppendField(out, "page", record.pagePath);
  out += '\n';
  AppendField(out, "copy", record.copyPath);
  return out;
}

std::optional<SaveInPlaceRecord> ParseSaveInPlaceRecord(std::string_view content) {
  if (!content.starts_with(kRecordFirstLine)) return std::nullopt;
  Reader reader(content.substr(kRecordFirstLine.size()));
  SaveInPlaceRecord record;
  // Order is fixed here, unlike in the recovery file: page, line break, copy, end.
  if (!reader.Field("page", record.pagePath) || !reader.LineBreak() || !reader.Field("copy", record.copyPath) ||
      !reader.AtEnd() || record.pagePath.empty() || record.copyPath.empty())
    return std::nullopt;
  return record;
}

}  // namespace velmora::recovery
