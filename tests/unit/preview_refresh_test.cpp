#include "preview/PreviewRefresh.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/PageFile.h"
#include "preview/PreviewText.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/TestFiles.h"

namespace fs = std::filesystem;
using velmora::FileError;
using velmora::PreviewRefresher;
using velmora::RefreshOutcome;

namespace {

// "日本語" in code page 932, an expression, a property tag, two pictogram references, and both
// kinds of line end.
const std::string kPage =
    "<html><body>\x93\xfa\x96\x7b\x8c\xea\r\n"
    "<%= name %> <jsp:getProperty name=\"user\" property=\"id\"/>\n"
    "&#63647;&#63648;<%-- note --%></body></html>\n";

std::string ReadFile(const fs::path& path) { return velmora::test::ReadAll(path.string()); }

class PreviewRefreshTest : public testing::Test {
 protected:

  // A refresher on the real safe write, with a fake pane and a fake message box.
  PreviewRefresher MakeRefresher() {
    return PreviewRefresher({
        [this] { ++m_optionReads; return m_option; },
        [this](const std::string& path, std::string_view bytes) {
          ++m_writes;
          return m_failWith != FileError::None ? m_failWith : velmora::WriteFileAtomically(path, bytes);
        },
        [this](const std::string& path) { m_navigations.push_back(path); },
        [this](FileError error, const std::string& path) {
          m_reports.push_back({error, path});
          if (m_onReport) m_onReport();
        },
    });
  }

  RefreshOutcome Refresh(PreviewRefresher& refresher, bool force = false) {
    return refresher.Refresh(force, m_changeCount, [this] { ++m_textReads; return m_text; }, m_path);
  }

  // What the editor would show: the text changes and so does the change count.
  void Edit(std::string text) {
    m_text = std::move(text);
    ++m_changeCount;
  }

  ScratchFolder m_scratch;
  fs::path m_dir{m_scratch.GetPath()};
  std::string m_path{(m_dir / "jsp1A2B.TMP.html").string()};
  std::string m_text;
  std::uint64_t m_changeCount = 0;
  int m_option = 1;
  FileError m_failWith = FileError::None;
  int m_optionReads = 0, m_writes = 0, m_textReads = 0;
  std::vector<std::string> m_navigations;
  std::vector<std::pair<FileError, std::string>> m_reports;
  std::function<void()> m_onReport;
};

TEST_F(PreviewRefreshTest, EmptyEditorAtStartShowsNothing) {
  PreviewRefresher refresher = MakeRefresher();
  EXPECT_EQ(Refresh(refresher), RefreshOutcome::Unchanged);
  EXPECT_EQ(Refresh(refresher), RefreshOutcome::Unchanged);
  EXPECT_EQ(m_writes, 0);
  EXPECT_TRUE(m_navigations.empty());
  EXPECT_FALSE(fs::exists(m_path));
}

TEST_F(PreviewRefreshTest, WritesExactlyThePreviewBytesAndNavigates) {
  PreviewRefresher refresher = MakeRefresher();
  Edit(kPage);
  EXPECT_EQ(Refresh(refresher), RefreshOutcome::Shown);
  const std::string expected = velmora::PreviewFileBytes(kPage, true);
  EXPECT_EQ(ReadFile(m_path), expected);
  // The CR LF of the page becomes CR CR LF; nothing is added in front.
  EXPECT_NE(ReadFile(m_path).find("\r\r\n"), std::string::npos);
  EXPECT_EQ(m_navigations, std::vector<std::string>{m_path});
  EXPECT_EQ(refresher.LastText(), kPage);
}

TEST_F(PreviewRefreshTest, UnchangedTextIsNeitherWrittenNorShownAgain) {
  PreviewRefresher refresher = MakeRefresher();
  Edit("<p>a</p>");
  ASSERT_EQ(Refresh(refresher), RefreshOutcome::Shown);
  fs::remove(m_path);
  const int textReads = m_textReads;

  // Idle: the change count did not move, so the text is not even read.
  EXPECT_EQ(Refresh(refresher), RefreshOutcome::Unchanged);
  EXPECT_EQ(m_textReads, textReads);

  // An edit undone before the tick: the count moved, the text did not.
  Edit("<p>ab</p>");
  Edit("<p>a</p>");
  EXPECT_EQ(Refresh(refresher), RefreshOutcome::Unchanged);
  EXPECT_EQ(m_textReads, textReads + 1);
  EXPECT_EQ(Refresh(refresher), RefreshOutcome::Unchanged);
  EXPECT_EQ(m_textReads, textReads + 1);

  EXPECT_EQ(m_writes, 1);
  EXPECT_EQ(m_navigations.size(), 1u);
  EXPECT_FALSE(fs::exists(m_path));
}

TEST_F(PreviewRefreshTest, EveryChangeIsShownAtTheNextRefresh) {
  PreviewRefresher refresher = MakeRefresher();
  for (const std::string text : {"one", "two", "", "\x82\xa0"}) {
    Edit(text);
    EXPECT_EQ(Refresh(refresher), RefreshOutcome::Shown) << text;
    EXPECT_EQ(ReadFile(m_path), velmora::PreviewFileBytes(text, true));
  }
  EXPECT_EQ(m_navigations.size(), 4u);
}

TEST_F(PreviewRefreshTest, ForcedRefreshRewritesUnchangedText) {
  PreviewRefresher refresher = MakeRefresher();
  Edit(kPage);
  ASSERT_EQ(Refresh(refresher), RefreshOutcome::Shown);
  fs::remove(m_path);
  EXPECT_EQ(Refresh(refresher, true), RefreshOutcome::Shown);
  EXPECT_TRUE(fs::exists(m_path));
  EXPECT_EQ(m_navigations.size(), 2u);
  // Even before anything was ever shown, with an empty editor.
  PreviewRefresher fresh = MakeRefresher();
  Edit("");
  EXPECT_EQ(Refresh(fresh, true), RefreshOutcome::Shown);
}

TEST_F(PreviewRefreshTest, OptionIsReadAfreshAndAnyNonZeroValueMeansPictures) {
  PreviewRefresher refresher = MakeRefresher();
  Edit(kPage);
  for (int option : {1, 0, 2, -1, 0}) {
    m_option = option;
    const int reads = m_optionReads;
    ASSERT_EQ(Refresh(refresher, true), RefreshOutcome::Shown);
    EXPECT_EQ(m_optionReads, reads + 1);
    EXPECT_EQ(ReadFile(m_path), velmora::PreviewFileBytes(kPage, option != 0))
        << option;
    if (option == 0) {
      EXPECT_NE(ReadFile(m_path).find("&#63647;&#63648;"), std::string::npos);
    }
  }
  // A skipped refresh does not look at the option at all.
  const int reads = m_optionReads;
  EXPECT_EQ(Refresh(refresher), RefreshOutcome::Unchanged);
  EXPECT_EQ(m_optionReads, reads);
}

TEST_F(PreviewRefreshTest, FailedWriteIsReportedOnceAndRetriedAtTheNextRefresh) {
  PreviewRefresher refresher = MakeRefresher();
  Edit("first");
  ASSERT_EQ(Refresh(refresher), RefreshOutcome::Shown);

  Edit("second");
  m_failWith = FileError::AccessDenied;
  // Ticks that come while the message is up (its modal loop) do nothing at all.
  std::vector<RefreshOutcome> duringMessage;
  m_onReport = [&] {
    duringMessage.push_back(Refresh(refresher));
    duringMessage.push_back(Refresh(refresher, true));
  };
  EXPECT_EQ(Refresh(refresher), RefreshOutcome::WriteFailed);
  EXPECT_EQ(duringMessage, (std::vector<RefreshOutcome>{RefreshOutcome::Busy, RefreshOutcome::Busy}));
  ASSERT_EQ(m_reports.size(), 1u);
  EXPECT_EQ(m_reports[0], std::make_pair(FileError::AccessDenied, m_path));
  EXPECT_EQ(m_writes, 2);
  EXPECT_EQ(m_navigations.size(), 1u);
  EXPECT_EQ(refresher.LastText(), "first");

  // The next tick after the message tries again, and still reports while the failure lasts.
  m_onReport = nullptr;
  EXPECT_EQ(Refresh(refresher), RefreshOutcome::WriteFailed);
  EXPECT_EQ(m_reports.size(), 2u);
  m_failWith = FileError::None;
  EXPECT_EQ(Refresh(refresher), RefreshOutcome::Shown);
  EXPECT_EQ(refresher.LastText(), "second");
  EXPECT_EQ(ReadFile(m_path), velmora::PreviewFileBytes("second", true));
  EXPECT_EQ(m_reports.size(), 2u);
}

TEST_F(PreviewRefreshTest, RealWriteFailureIsReportedWithItsKind) {
  PreviewRefresher refresher = MakeRefresher();
  m_path = (m_dir / "missing" / "jsp1.TMP.html").string();
  Edit("text");
  EXPECT_EQ(Refresh(refresher), RefreshOutcome::WriteFailed);
  ASSERT_EQ(m_reports.size(), 1u);
  EXPECT_EQ(m_reports[0].first, FileError::NotFound);
  EXPECT_TRUE(m_navigations.empty());
  EXPECT_EQ(refresher.LastText(), "");
}

}  // namespace
