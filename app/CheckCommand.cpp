/*
 * Runs the handset list and the page check, writing results to standard output and complaints to
 * standard error. For a check, each file is read whole, checked against one profile and its
 * findings printed before the next file is read. A file that cannot be read is reported and passed
 * over. The functions return the exit status, in which a read or write error outranks findings.
 */
#include "app/CheckCommand.h"

#include <cstdio>
#include <filesystem>
#include <iostream>
#include <string_view>
#include <system_error>

#include "app/BatchInput.h"
#include "handset/HandsetProfiles.h"
#include "handset/PageCheck.h"
#include "platform/NativePath.h"
#include "res/StringTable.h"
#include "res/resource.h"
#include "text/PrintableText.h"

namespace velmora::batch {
namespace {

int Fail(const std::string& message) {
  std::cerr << "velmora-preview: " << message << '\n';
  return kUsageOrInputError;
}

// 262144 as "262,144".
std::string WithThousands(long number) {
  std::string digits = std::to_string(number);
  // Works from the right, so that an inserted comma never shifts the places still to come: 1234567
  // takes one at 4, then at 1, and stops at -2. The index is signed because it can fall below
  // zero.
  for (int at = static_cast<int>(digits.size()) - 3; at > 0; at -= 3) digits.insert(static_cast<std::size_t>(at), ",");
  return digits;
}

std::string Colours(const handset::HandsetProfile& profile) {
  if (profile.m_colours == 2) return std::string(res::LoadString(IDS_HANDSET_BLACK_AND_WHITE));
  return res::FormatMessage(profile.m_greyscale ? IDS_HANDSET_GREYS : IDS_HANDSET_COLOURS,
                            WithThousands(profile.m_colours));
}

// The page's file as links and pictures are taken relative to it; none for standard input.
std::string PagePath(std::string_view input) {
  if (input == "-") return {};
  std::error_code error;
  const std::filesystem::path absolute = std::filesystem::absolute(PathOfBytes(input), error);
  // The path is normalised as text alone, without following links; when no absolute path can be
  // made, the name serves as given.
  return error ? std::string(input) : PathBytes(absolute.lexically_normal());
}

}  // namespace

const handset::HandsetProfile* ChosenHandset(const std::string& name) {
  if (name.empty()) return &handset::DefaultHandset();
  if (const handset::HandsetProfile* profile = handset::FindHandset(name)) return profile;
  Fail(res::FormatMessage(IDS_UNKNOWN_HANDSET, PrintableText(name)));
  return nullptr;
}

int ListHandsets() {
  for (const handset::HandsetProfile& profile : handset::HandsetProfiles()) {
    std::cout << profile.m_name << '\t' << handset::HtmlVersionText(profile.m_htmlVersion) << '\t' << profile.m_screenWidth << 'x' << profile.m_screenHeight
              << '\t' << Colours(profile) << '\t' << profile.m_pageLimit / 1024 << " KB" << '\t'
              << (profile.m_extendedPictograms ? res::LoadString(IDS_EXTENDED_PICTOGRAMS) : "-")
              << '\n';
  }
  // Output is buffered, so a failed write, as on a full disk, may show only at the flush.
  return std::cout.flush() ? kNothingFound : Fail("cannot write standard output");
}

int CheckPages(const handset::HandsetProfile& profile, const std::vector<std::string>& files) {
  int status = kNothingFound;
  for (const std::string& file : files) {
    std::string page;
    if (const std::string message = ReadInput(file, page); !message.empty()) {
      Fail(message);
      // Set without a condition, and findings replace only kNothingFound: a page with findings, an
      // unreadable file and another page with findings give 1, 2, 2.
      status = kUsageOrInputError;
      continue;
    }
    const handset::PageCheckResult result = handset::CheckPage(page, PagePath(file), profile);
    const std::string name = PrintableText(file);
    for (const handset::PageFinding& finding : result.m_findings)
      std::cout << name << ':' << finding.m_line << ':' << finding.m_column << ": " << finding.m_message << '\n';
    if (!result.m_findings.empty() && status == kNothingFound) status = kFoundSomething;
  }
  if (!std::cout.flush()) return Fail("cannot write standard output");
  return status;
}

}  // namespace velmora::batch
