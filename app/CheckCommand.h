// velmora-preview's handset commands: the list of handset profiles, and the page check from the
// command line.
//
//   velmora-preview --handsets
//   velmora-preview --check [--handset NAME] [--] FILE...     (FILE "-" reads standard input)
//
// The check prints one line a finding, "FILE:LINE:COLUMN: message" (FILE as given, the message in
// Japanese, UTF-8), in page order, file after file. Exit status 0 when nothing was found, 1 when
// anything was, 2 when a file could not be checked (a message on standard error; the other files
// are checked all the same) or the command line is wrong (an unknown handset, no FILE). The
// handset is SH505i unless named.
#pragma once

#include <string>
#include <vector>

#include "handset/HandsetProfiles.h"

namespace velmora::batch {

inline constexpr int kNothingFound = 0;
inline constexpr int kFoundSomething = 1;
inline constexpr int kUsageOrInputError = 2;

// One line a profile, its fields apart by tabs: name, i-mode HTML version ("5.0"), screen
// ("240x252"), colours, page limit ("20 KB"), "拡張絵文字" when it has the extended pictograms
// ("-" when not).
int ListHandsets();

// The handset of that name (SH505i for none), or null after a message that names it.
const handset::HandsetProfile* ChosenHandset(const std::string& name);

// Checks each of `files` for `profile`.
int CheckPages(const handset::HandsetProfile& profile, const std::vector<std::string>& files);

}  // namespace velmora::batch
