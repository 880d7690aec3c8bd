// Any bytes decode to text that encodes back to the same bytes with nothing reported. Any input
// taken as UTF-8 encodes without fault, reporting in order, each where it begins, every character
// it writes as '?'.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <iterator>
#include <string_view>

#include "text/Cp932Codec.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace velmora::cp932;
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);

  const auto back = EncodeCp932(DecodeCp932(bytes));
  if (back.bytes != bytes || !back.unencodable.empty()) std::abort();

  const auto encoded = EncodeCp932(bytes);
  for (std::size_t i = 0; i < encoded.unencodable.size(); ++i) {
    const std::size_t offset = encoded.unencodable[i].utf8Offset;
    if (offset >= size || (i > 0 && offset <= encoded.unencodable[i - 1].utf8Offset)) std::abort();
  }
  // No code page 932 form contains '?' but '?' itself, so each one more is one report.
  const auto marks = [](std::string_view s) { return std::count(s.begin(), s.end(), '?'); };
  if (marks(encoded.bytes) != marks(bytes) + std::ssize(encoded.unencodable)) std::abort();
  return 0;
}
