// The handset table.
//
// Sources: screens and colours from the display map of the Perl library HTTP-MobileAgent
// (lib/HTTP/MobileAgent/DoCoMoDisplayMap.pm), the i-mode HTML version of each model from its
// model table (lib/HTTP/MobileAgent/DoCoMo.pm, after the carrier's developer pages), the page
// limit from the cache field of the models' own user-agent strings (DoCoMo/1.0/D501i/c5,
// DoCoMo/1.0/N502i/c08, DoCoMo/1.0/F503i/c10, DoCoMo/1.0/N504i/c10, DoCoMo/1.0/SH505i2/c20,
// DoCoMo/2.0 N905i(c100;...), DoCoMo/2.0 P07A3(c500;...); a model without the field has 5 KB).
// Extended pictograms (F9 B1 .. F9 FC) came with the 505i series. The screens and colours agree
// with a second source, the display table of the Ruby library jpmobile
// (lib/jpmobile/mobile/z_display_info_docomo.rb), for the six models it has (all but N905i and
// P-07A).
#include "handset/HandsetProfiles.h"

#include <array>

namespace velmora::handset {
namespace {

constexpr std::size_t KiB = 1024;

constexpr std::array kProfiles = {
    HandsetProfile{"D501i", {1, 0}, 96, 72, 2, true, 5 * KiB, false},
    HandsetProfile{"N502i", {2, 0}, 118, 128, 4, true, 8 * KiB, false},
    HandsetProfile{"F503i", {3, 0}, 120, 130, 256, false, 10 * KiB, false},
    HandsetProfile{"N504i", {4, 0}, 160, 180, 65536, false, 10 * KiB, false},
    HandsetProfile{"SH505i", {5, 0}, 240, 252, 262144, false, 20 * KiB, true},
    HandsetProfile{"N506i", {5, 0}, 240, 295, 262144, false, 20 * KiB, true},
    HandsetProfile{"N905i", {7, 1}, 240, 320, 262144, false, 100 * KiB, true},
    HandsetProfile{"P-07A", {7, 2}, 480, 662, 262144, false, 500 * KiB, true},
};

}  // namespace

std::string HtmlVersionText(HtmlVersion version) {
  return std::to_string(version.m_major) + "." + std::to_string(version.m_minor);
}

std::span<const HandsetProfile> HandsetProfiles() { return kProfiles; }

const HandsetProfile* FindHandset(std::string_view name) {
  for (const HandsetProfile& profile : kProfiles) {
    if (profile.m_name == name) return &profile;
  }
  return nullptr;
}

const HandsetProfile& DefaultHandset() { return *FindHandset("SH505i"); }

}  // namespace velmora::handset
