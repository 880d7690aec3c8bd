// The one-pass pictogram substitution against the code-by-code form, on arbitrary bytes.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "preview/PictogramReplacer.h"
#include "tests/support/PictogramReferenceForm.h"

// Runs each input, NUL bytes included, through both substitutions and aborts when the results
// compare unequal, so that the fuzzer reports the input as a crash; equal results return 0.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  if (velmora::ReplaceEmojiReferences(text) != velmora::test::ReplaceEmojiReferencesCodeByCode(text)) {
    std::fprintf(stderr, "one pass and code by code differ\n");
    std::abort();
  }
  return 0;
}
