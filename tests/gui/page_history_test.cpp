// The history behind 表示 → 前のページ and 次のページ: which page each command leads to, and with
// which caret line, along the links followed (the commands themselves run end to end in
// tests/e2e/test_title_help_and_going_back.py).
#include <gtest/gtest.h>

#include "ui/frame/PageHistory.h"

namespace velmora::test {
namespace {

using ui::PageHistory;

wxString Path(const PageHistory::Place* place) { return place ? place->path : wxString("(none)"); }

TEST(PageHistoryTest, BackAndForthAlongTheLinksWithTheLinesTheCaretLeft) {
  PageHistory history;
  EXPECT_EQ(history.Previous("/site/a.jsp"), nullptr);
  history.Followed("/site/a.jsp", 3, "/site/b.jsp");
  history.Followed("/site/b.jsp", 7, "/site/c.jsp");
  EXPECT_EQ(Path(history.Previous("/site/c.jsp")), "/site/b.jsp");
  EXPECT_EQ(history.Previous("/site/c.jsp")->line, 7);
  EXPECT_EQ(history.Next("/site/c.jsp"), nullptr);

  history.WentBack(12);  // c left on line 12, b on show
  EXPECT_EQ(Path(history.Previous("/site/b.jsp")), "/site/a.jsp");
  EXPECT_EQ(history.Previous("/site/b.jsp")->line, 3);
  EXPECT_EQ(Path(history.Next("/site/b.jsp")), "/site/c.jsp");
  EXPECT_EQ(history.Next("/site/b.jsp")->line, 12);
  // Another page on show (opened from the recent files, say): neither command leads anywhere.
  EXPECT_EQ(history.Previous("/site/other.jsp"), nullptr);
  EXPECT_EQ(history.Next("/site/other.jsp"), nullptr);
}

TEST(PageHistoryTest, ALinkFollowedDropsThePlacesAheadAndAPageOpenedAnotherWayStartsANewWalk) {
  PageHistory history;
  history.Followed("/site/a.jsp", 1, "/site/b.jsp");
  history.Followed("/site/b.jsp", 1, "/site/c.jsp");
  history.WentBack(1);
  history.Followed("/site/b.jsp", 2, "/site/d.jsp");
  EXPECT_EQ(history.Next("/site/d.jsp"), nullptr) << "c is no longer ahead";
  EXPECT_EQ(Path(history.Previous("/site/d.jsp")), "/site/b.jsp");

  history.Followed("/site/other.jsp", 5, "/site/e.jsp");
  EXPECT_EQ(Path(history.Previous("/site/e.jsp")), "/site/other.jsp");
  history.WentBack(1);
  EXPECT_EQ(history.Previous("/site/other.jsp"), nullptr) << "the walk starts at the page opened another way";
}

}  // namespace
}  // namespace velmora::test
