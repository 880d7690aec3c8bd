// velmora-preview: the preview file the editor would write for a page, on standard output.
//
//   velmora-preview [--no-pictograms] [--] FILE     (FILE "-" reads standard input)
//
// Exit status 0 on success; 2 with a one-line message on standard error and nothing on
// standard output for a bad command line or an input the editor would not open: a missing or
// unreadable FILE, one that is no regular file (only "-" reads a stream), or more than the
// editor's 1,048,575 bytes.
#include <algorithm>
#include <cstdio>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include "app/BatchInput.h"
#include "platform/PageFile.h"
#include "preview/PreviewText.h"

namespace {

constexpr int kUsageOrInputError = 2;
constexpr const char* kUsage = "usage: velmora-preview [--no-pictograms] [--] FILE";

int Fail(const std::string& message) {
  std::cerr << "velmora-preview: " << message << '\n';
  return kUsageOrInputError;
}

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

// A file name or argument as a message shows it: control characters (C0, DEL, C1), bytes that
// are no UTF-8 and the backslash as \xNN, so that the message stays one line of text.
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

enum class ReadOutcome { Read, TooLarge, Failed };

// Reads `input` to its end, or to one byte beyond the editor's limit: an input that long is no
// page, and an endless one (/dev/zero) ends there.
ReadOutcome ReadPage(velmora::batch::InputStream& input, std::string& page, std::string& failure) {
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

// The page bytes of FILE, or the message that refuses it (empty on success).
std::string ReadInput(const std::string& input, std::string& page) {
  std::string failure;
  if (input == "-") {
    const ReadOutcome outcome = ReadPage(*velmora::batch::StandardInput(), page, failure);
    if (outcome == ReadOutcome::Read) return {};
    if (outcome == ReadOutcome::TooLarge) return TooLargeMessage("standard input");
    return "cannot read standard input: " + failure;
  }
  const std::string name = Printable(input);
  velmora::batch::OpenedInput opened = velmora::batch::OpenNamedInput(input, velmora::kMaxPageBytes);
  if (opened.tooLarge) return TooLargeMessage(name);
  if (!opened.stream) return name + ": " + opened.failure;
  const ReadOutcome outcome = ReadPage(*opened.stream, page, failure);
  if (outcome == ReadOutcome::TooLarge) return TooLargeMessage(name);
  if (outcome == ReadOutcome::Failed) return name + ": " + failure;
  return {};
}

}  // namespace

int main(int argc, char** argv) {
  velmora::batch::UseBinaryStandardStreams();
  const std::vector<std::string> arguments = velmora::batch::CommandArguments(argc, argv);
  bool usePictograms = true;
  bool optionsEnded = false;
  const std::string* input = nullptr;
  for (const std::string& argument : arguments) {
    const std::string_view arg = argument;
    if (!optionsEnded && arg == "--") {
      optionsEnded = true;
    } else if (!optionsEnded && arg == "--no-pictograms") {
      usePictograms = false;
    } else if (!optionsEnded && arg == "--help") {
      std::cout << kUsage << '\n';
      return 0;
    } else if (!optionsEnded && arg.size() > 1 && arg.front() == '-') {
      return Fail("unknown option: " + Printable(arg));
    } else if (input) {
      return Fail("more than one FILE given");
    } else {
      input = &argument;
    }
  }
  if (!input) return Fail(kUsage);

  std::string page;
  if (const std::string message = ReadInput(*input, page); !message.empty()) return Fail(message);

  const std::string bytes = velmora::PreviewFileBytes(page, usePictograms);
  if (std::fwrite(bytes.data(), 1, bytes.size(), stdout) != bytes.size() || std::fflush(stdout) != 0)
    return Fail("cannot write standard output");
  return 0;
}
