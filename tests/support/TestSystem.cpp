/*
 * Makes scratch folders, converts between code page 932 and Unicode, and changes environment
 * variables through POSIX calls and iconv. Each conversion function opens its converter once and
 * keeps it for the whole process, so two threads must not call the same one at once.
 */
#include "tests/support/TestSystem.h"

#include <iconv.h>

#include <cstdlib>
#include <filesystem>

namespace velmora::test {

std::string MakeScratchFolder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "velmora-test-XXXXXX").string();
  // mkdtemp fills in the X's in place, so on success the pattern itself is the folder's path.
  return mkdtemp(pattern.data()) ? pattern : std::string();
}

std::optional<char32_t> SystemCp932Character(std::string_view bytes) {
  static const iconv_t converter = iconv_open("UTF-32LE", "CP932");
  if (converter == reinterpret_cast<iconv_t>(-1)) return std::nullopt;
  // Clears any state an earlier, failed conversion left in the shared converter.
  iconv(converter, nullptr, nullptr, nullptr, nullptr);
  std::string in(bytes);
  char32_t out[2] = {};
  char* inPtr = in.data();
  char* outPtr = reinterpret_cast<char*>(out);
  std::size_t inLeft = in.size(), outLeft = sizeof out;
  if (iconv(converter, &inPtr, &inLeft, &outPtr, &outLeft) == static_cast<std::size_t>(-1)) return std::nullopt;
  // Exactly one character fills 4 of the 8 bytes; empty input leaves 8 and two characters leave 0,
  // so both are refused.
  if (inLeft != 0 || outLeft != sizeof out - 4) return std::nullopt;
  return out[0];
}

std::optional<std::string> SystemCp932Bytes(std::string_view utf8) {
  static const iconv_t converter = iconv_open("CP932", "UTF-8");
  if (converter == reinterpret_cast<iconv_t>(-1)) return std::nullopt;
  iconv(converter, nullptr, nullptr, nullptr, nullptr);
  std::string in(utf8);
  std::string out(in.size() * 2 + 4, '\0');
  char* inPtr = in.data();
  char* outPtr = out.data();
  std::size_t inLeft = in.size(), outLeft = out.size();
  if (iconv(converter, &inPtr, &inLeft, &outPtr, &outLeft) == static_cast<std::size_t>(-1) || inLeft != 0)
    return std::nullopt;
  // Cuts off the unused zero bytes, since outLeft counts what iconv did not fill.
  out.resize(out.size() - outLeft);
  return out;
}

void SetEnvironment(const char* name, const char* value) {
  if (value) {
    setenv(name, value, 1);
  } else {
    unsetenv(name);
  }
}

}  // namespace velmora::test
