#include "app/BatchInput.h"

#include <algorithm>
#include <cstdio>

#include "app/BatchStreams.h"
#include "platform/PageFile.h"

namespace velmora::batch {
namespace {

// The length of the UTF-8 sequence at the start of `text`, 0 when none starts there.
std::size_t Utf8SequenceLength(std::string_view text) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(0);
  std::size_t length = 0;
  unsigned least = 0;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2, least = 0x80;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3, least = 0x800;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4, least = 0x10000;
  } else {
    return 0;
  }
  if (text.size() < length) return 0;
  unsigned code = lead & (0x7F >> length);
  for (std::size_t i = 1; i < length; ++i) {
    if ((byte(i) & 0xC0) != 0x80) return 0;
    code = (code << 6) | (byte(i) & 0x3F);
  }
  if (code < least || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return 0;
  return length;
}

}  // namespace

std::string Printable(std::string_view text) {
  std::string shown;
  for (std::size_t at = 0; at < text.size();) {
    const unsigned char c = static_cast<unsigned char>(text[at]);
    const std::size_t length = c < 0x80 ? 1 : Utf8SequenceLength(text.substr(at));
    const bool c1 = length == 2 && c == 0xC2 && static_cast<unsigned char>(text[at + 1]) < 0xA0;
    const bool control = c < 0x20 || c == 0x7F || c == '\\' || c1;
    if (length == 0 || control) {
      const std::size_t count = length == 0 ? 1 : length;
      for (std::size_t i = 0; i < count; ++i) {
        char escaped[8];
        std::snprintf(escaped, sizeof escaped, "\\x%02X", static_cast<unsigned char>(text[at + i]));
        shown += escaped;
      }
      at += count;
    } else {
      shown.append(text.substr(at, length));
      at += length;
    }
  }
  return shown;
}

namespace {

enum class ReadOutcome { Read, TooLarge, Failed };

// Reads `input` to its end, or to one byte beyond the editor's limit: an input that long is no
// page, and an endless one (/dev/zero) ends there. `failure` says why a read failed.
ReadOutcome ReadPage(InputStream& input, std::string& page, std::string& failure) {
  const std::size_t stop = velmora::kMaxPageBytes + 1;
  page.clear();
  while (page.size() < stop) {
    const std::size_t before = page.size();
    page.resize(std::min(stop, before + 65536));
    const long n = input.Read(page.data() + before, page.size() - before, failure);
    if (n <= 0) {
      page.resize(before);
      return n == 0 ? ReadOutcome::Read : ReadOutcome::Failed;
    }
    page.resize(before + static_cast<std::size_t>(n));
  }
  return ReadOutcome::TooLarge;
}

std::string TooLargeMessage(const std::string& name) {
  return name + ": larger than " + std::to_string(velmora::kMaxPageBytes) +
         " bytes, the largest page the editor opens";
}

}  // namespace

std::string ReadInput(std::string_view input, std::string& page) {
  std::string failure;
  if (input == "-") {
    const ReadOutcome outcome = ReadPage(*StandardInput(), page, failure);
    if (outcome == ReadOutcome::Read) return {};
    if (outcome == ReadOutcome::TooLarge) return TooLargeMessage("standard input");
    return "cannot read standard input: " + failure;
  }
  const std::string name = Printable(input);
  OpenedInput opened = OpenNamedInput(std::string(input), velmora::kMaxPageBytes);
  if (opened.tooLarge) return TooLargeMessage(name);
  if (!opened.stream) return name + ": " + opened.failure;
  const ReadOutcome outcome = ReadPage(*opened.stream, page, failure);
  if (outcome == ReadOutcome::TooLarge) return TooLargeMessage(name);
  if (outcome == ReadOutcome::Failed) return name + ": " + failure;
  return {};
}

}  // namespace velmora::batch
