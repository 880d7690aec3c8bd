#include "app/BatchInput.h"

#include <algorithm>
#include <cstdio>

#include "app/BatchStreams.h"
#include "platform/PageFile.h"
#include "text/PrintableText.h"

namespace velmora::batch {
namespace {

enum class ReadOutcome { Read, TooLarge, Failed };

// Reads `input` to its end, or to one byte beyond the editor's limit: an input that long is no
// page, and an endless one (/dev/zero) ends there. `failure` says why a read failed. `expected`
// is the length the file had when it was opened: the page is read into one buffer of that size
// instead of one that grows as it fills.
ReadOutcome ReadPage(InputStream& input, std::string& page, std::string& failure, std::size_t expected = 0) {
  const std::size_t stop = velmora::kMaxPageBytes + 1;
  page.clear();
  while (page.size() < stop) {
    const std::size_t before = page.size();
    page.resize(std::min(stop, before + std::max<std::size_t>(65536, expected + 1 - std::min(expected, before))));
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
  const std::string name = PrintableText(input);
  OpenedInput opened = OpenNamedInput(std::string(input), velmora::kMaxPageBytes);
  if (opened.tooLarge) return TooLargeMessage(name);
  if (!opened.stream) return name + ": " + opened.failure;
  const ReadOutcome outcome = ReadPage(*opened.stream, page, failure, opened.size);
  if (outcome == ReadOutcome::TooLarge) return TooLargeMessage(name);
  if (outcome == ReadOutcome::Failed) return name + ": " + failure;
  return {};
}

}  // namespace velmora::batch
