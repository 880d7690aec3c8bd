#include "text/ShiftJisText.h"

#include <cstddef>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#include <immintrin.h>
#endif

namespace velmora::sjis {

namespace {

// Whether `pattern` occurs at `at`. A plain loop: patterns are short, and starting memcmp costs
// more than comparing them.
bool MatchesAt(const char* at, std::string_view pattern) {
  for (char c : pattern)
    if (*at++ != c) return false;
  return true;
}

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#define VELMORA_FIND_WITH_AVX2 1
// The same search 32 positions at a time, on processors that have AVX2; the place it reached
// (where fewer than 32 positions are left) in `pos`, or the match.
__attribute__((target("avx2"))) std::size_t FindBytesAvx2(std::string_view text, std::string_view pattern,
                                                           std::size_t& pos) {
  const char* const base = text.data();
  const std::size_t lastStart = text.size() - pattern.size();
  const __m256i firsts = _mm256_set1_epi8(pattern.front());
  const __m256i lasts = _mm256_set1_epi8(pattern.back());
  for (; pos + 31 <= lastStart; pos += 32) {
    const __m256i atFirst = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(base + pos));
    const __m256i atLast = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(base + pos + pattern.size() - 1));
    auto hits = static_cast<unsigned>(
        _mm256_movemask_epi8(_mm256_and_si256(_mm256_cmpeq_epi8(atFirst, firsts), _mm256_cmpeq_epi8(atLast, lasts))));
    for (; hits != 0; hits &= hits - 1) {
      const std::size_t start = pos + static_cast<std::size_t>(__builtin_ctz(hits));
      if (MatchesAt(base + start, pattern)) return start;
    }
  }
  return std::string_view::npos;
}

// Asked once, as the program starts; a search made before that takes the 16-byte path.
const bool kHasAvx2 = [] {
  __builtin_cpu_init();
  return __builtin_cpu_supports("avx2") != 0;
}();
#endif

// Offset of the first byte-wise occurrence of a non-empty `pattern` at or after `from`.
// The conversion makes tens of thousands of short searches on a page, most of them for patterns
// that begin with "<", which HTML has every few bytes; so candidates are the places where both
// the first and the last byte of the pattern match, tested 32 or 16 at a time, without a
// library call.
std::size_t FindBytes(std::string_view text, std::string_view pattern, std::size_t from) {
  if (pattern.size() > text.size() - from) return std::string_view::npos;
  const char* const base = text.data();
  const std::size_t lastStart = text.size() - pattern.size();
  std::size_t pos = from;
#if defined(VELMORA_FIND_WITH_AVX2)
  if (kHasAvx2) {
    if (const std::size_t found = FindBytesAvx2(text, pattern, pos); found != std::string_view::npos) return found;
  }
#endif
#if defined(__SSE2__)
  const __m128i firsts = _mm_set1_epi8(pattern.front());
  const __m128i lasts = _mm_set1_epi8(pattern.back());
  for (; pos + 15 <= lastStart; pos += 16) {
    const __m128i atFirst = _mm_loadu_si128(reinterpret_cast<const __m128i*>(base + pos));
    const __m128i atLast = _mm_loadu_si128(reinterpret_cast<const __m128i*>(base + pos + pattern.size() - 1));
    auto hits = static_cast<unsigned>(
        _mm_movemask_epi8(_mm_and_si128(_mm_cmpeq_epi8(atFirst, firsts), _mm_cmpeq_epi8(atLast, lasts))));
    for (; hits != 0; hits &= hits - 1) {
      const std::size_t start = pos + static_cast<std::size_t>(__builtin_ctz(hits));
      if (MatchesAt(base + start, pattern)) return start;
    }
  }
  for (; pos <= lastStart; ++pos)
    if (MatchesAt(base + pos, pattern)) return pos;
#else
  while (pos <= lastStart) {
    const void* hit = std::memchr(base + pos, pattern.front(), lastStart - pos + 1);
    if (!hit) break;
    pos = static_cast<std::size_t>(static_cast<const char*>(hit) - base);
    if (MatchesAt(base + pos, pattern)) return pos;
    ++pos;
  }
#endif
  return std::string_view::npos;
}

// Whether `pos` begins a character, given that `boundary` (at or before `pos`) does. Only the
// run of lead-range bytes just before `pos` decides: the byte before that run ends a character,
// and from there the run pairs up, so `pos` begins a character when the run's length is even.
// Looking back instead of walking forward keeps a search close to the speed of a byte search.
bool StartsCharacter(std::string_view text, std::size_t boundary, std::size_t pos) {
  std::size_t start = pos;
  while (start > boundary && IsLeadByte(static_cast<unsigned char>(text[start - 1]))) --start;
  return (pos - start) % 2 == 0;
}

}  // namespace

std::size_t Find(std::string_view text, std::string_view pattern, std::size_t from) {
  if (from > text.size()) return std::string_view::npos;
  if (pattern.empty()) return from;
  // Byte-wise candidates; each one is kept only if it begins a character. A rejected candidate
  // is a trail byte, so the next character begins just after it: each byte is looked back at
  // once at most, and one call stays linear in the length of the text.
  std::size_t boundary = from;
  for (std::size_t candidate = FindBytes(text, pattern, from); candidate != std::string_view::npos;
       candidate = FindBytes(text, pattern, boundary)) {
    if (StartsCharacter(text, boundary, candidate)) return candidate;
    boundary = candidate + 1;
  }
  return std::string_view::npos;
}

std::string ReplaceAll(std::string_view text, std::string_view pattern, std::string_view replacement) {
  if (pattern.empty()) return std::string(text);
  std::string result;
  result.reserve(text.size());
  std::size_t copied = 0;
  for (std::size_t match = Find(text, pattern, 0); match != std::string_view::npos;
       match = Find(text, pattern, copied)) {
    result.append(text, copied, match - copied);
    result.append(replacement);
    copied = match + pattern.size();
  }
  result.append(text, copied);
  return result;
}

}  // namespace velmora::sjis
