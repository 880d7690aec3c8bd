/*
 * Rounds pixels in place through 256-entry tables, built before the loops so that each channel
 * costs one lookup. A grey profile is settled first, with one table for the pixel's lightness; a
 * colour profile has a table for each channel.
 */
#include "handset/ScreenColours.h"

#include <array>

namespace velmora::handset {
namespace {

// The value of each 8-bit level rounded to the nearest of `levels` evenly spaced ones.
std::array<std::uint8_t, 256> LevelTable(int levels) {
  std::array<std::uint8_t, 256> table{};
  const int steps = levels - 1;
  for (int value = 0; value < 256; ++value) {
    // Adding 127 rounds to the nearest step, and the next division spreads the steps over 0 to
    // 255: with 4 levels, 100 becomes step 1, then 85. It takes at least 2 levels, since steps is
    // a divisor.
    const int step = (value * steps + 127) / 255;
    table[static_cast<std::size_t>(value)] = static_cast<std::uint8_t>((step * 255 + steps / 2) / steps);
  }
  return table;
}

struct ChannelBits {
  int red, green, blue;
};

ChannelBits BitsFor(long colours) {
  if (colours <= 256) return {3, 3, 2};
  if (colours <= 65536) return {5, 6, 5};
  return {6, 6, 6};
}

}  // namespace

void ReduceToScreenColours(std::uint8_t* pixels, std::size_t count, const HandsetProfile& profile) {
  if (profile.m_greyscale) {
    const auto levels = LevelTable(static_cast<int>(profile.m_colours));
    for (std::size_t i = 0; i < count; ++i) {
      std::uint8_t* p = pixels + i * 3;
      // Lightness as the eye weighs the three (ITU-R BT.601).
      const int lightness = (p[0] * 299 + p[1] * 587 + p[2] * 114 + 500) / 1000;
      // The weights add up to 1000, so white gives 255 and the index stays inside the table.
      p[0] = p[1] = p[2] = levels[static_cast<std::size_t>(lightness)];
    }
    return;
  }
  // Beyond 64 x 64 x 64 colours there is nothing to reduce.
  if (profile.m_colours > 262144) return;
  const ChannelBits bits = BitsFor(profile.m_colours);
  const auto red = LevelTable(1 << bits.red);
  const auto green = LevelTable(1 << bits.green);
  const auto blue = LevelTable(1 << bits.blue);
  for (std::size_t i = 0; i < count; ++i) {
    std::uint8_t* p = pixels + i * 3;
    p[0] = red[p[0]];
    p[1] = green[p[1]];
    p[2] = blue[p[2]];
  }
}

}  // namespace velmora::handset
