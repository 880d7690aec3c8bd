/*
 * Exports a generated site twice, once to the end and once cancelled early, and compares the
 * results. The fixture builds the source tree in a scratch folder, and its helper starts an export
 * into a named target. The full export has to run first, because its files are the reference for
 * those the cancelled one leaves.
 */
#include "site/SiteExport.h"

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <string>

#include "../support/ScratchFolder.h"
#include "../support/TestFiles.h"

namespace {

namespace fs = std::filesystem;
using velmora::site::ExportSite;
using velmora::site::SiteExportRequest;
using velmora::site::SiteExportResult;

class SiteExportTest : public testing::Test {
 protected:
  // Must stay well above what one thread finishes before the first progress report, or the
  // cancelled run would complete and its page count would not fall short.
  static constexpr int kPages = 1000;

  void SetUp() override {
    fs::create_directories(m_scratch / "source/sub");
    for (int i = 0; i < kPages; ++i) {
      // Even numbers go to the top folder and odd ones to sub, 500 each, so both levels are
      // exported.
      const std::string name = (i % 2 ? "source/sub/p" : "source/p") + std::to_string(i) + ".jsp";
      velmora::test::WriteAll(m_scratch / name, "<html><body>\x82\xa0\xf8\x9f<a href=\"p0.jsp\">" + std::string(300, 'x'));
    }
    velmora::test::WriteAll(m_scratch / "source/logo.gif", "GIF89a");
  }

  // A cancelled export stops at its first report of progress, after a few dozen pages of the
  // thousand on its one thread.
  SiteExportResult Export(const std::string& target, std::atomic<bool>& cancel, bool cancelAtOnce = false) {
    SiteExportRequest request;
    request.m_source = m_scratch / "source";
    request.m_target = m_scratch / target;
    request.m_pictures = VELMORA_BINARY_DIR "/img";
    request.m_threads = cancelAtOnce ? 1 : 4;
    // The callback sets the same flag that ExportSite was given, so the cancellation comes from
    // inside the running export and needs no timing.
    return ExportSite(request, cancel, [&](std::size_t, std::size_t) {
      if (cancelAtOnce) cancel = true;
    });
  }

  ScratchFolder m_scratch;
};

TEST_F(SiteExportTest, ACancelledExportLeavesOnlyWholeFilesAndSaysSo) {
  std::atomic<bool> never{false};
  const SiteExportResult whole = Export("whole", never);
  // Asserted, since an incomplete reference would make the comparisons below meaningless.
  ASSERT_EQ(whole.m_outcome, SiteExportResult::Outcome::Exported);
  EXPECT_EQ(whole.m_pages, static_cast<std::size_t>(kPages));
  EXPECT_EQ(whole.m_files, 1u);

  std::atomic<bool> cancel{false};
  const SiteExportResult part = Export("part", cancel, true);
  EXPECT_EQ(part.m_outcome, SiteExportResult::Outcome::Cancelled);
  EXPECT_GT(part.m_pages, 0u);
  EXPECT_LT(part.m_pages, static_cast<std::size_t>(kPages));
  std::size_t files = 0;
  const fs::path folder = velmora::test::PathFromUtf8(m_scratch / "part");
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder)) {
    if (!entry.is_regular_file()) continue;
    const std::string name = velmora::PathBytes(fs::relative(entry.path(), folder));
    EXPECT_FALSE(velmora::PathBytes(entry.path().filename()).starts_with('.')) << "a temporary file: " << name;
    // The report is in neither count.
    if (name == "export-report.txt") continue;
    ++files;
    // The path relative to the target finds the twin in the full export; a half-written file would
    // differ from it.
    EXPECT_EQ(velmora::test::ReadAll(velmora::PathBytes(entry.path())), velmora::test::ReadAll(m_scratch / "whole/" + name))
        << name;
  }
  EXPECT_EQ(files, part.m_pages + part.m_files);
  EXPECT_NE(velmora::test::ReadAll(m_scratch / "part/export-report.txt").find("書き出しを中止しました"), std::string::npos);
}

}  // namespace
