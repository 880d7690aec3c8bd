/*
 * Checks the list of recently opened files: its order and size, path comparison, menu texts,
 * profile entries and the merge with a list another instance wrote. The lists live in memory, and
 * ReadList is fed by lambdas in place of a profile, so no file is touched. Position 0 is the
 * newest path, while menu numbers and the FileN entry names count from 1. A list also knows what
 * was added and removed since it was read, and MergedWith depends on that.
 */
#include "settings/RecentFileList.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

using Paths = std::vector<std::string>;

TEST(RecentFileListTest, NewestFirstAndTheSeventhPushesOutTheOldest) {
  CRecentFileList list;
  for (int i = 1; i <= 7; ++i) list.Add("/p/" + std::to_string(i) + ".jsp");
  EXPECT_EQ(list.Paths(), (Paths{"/p/7.jsp", "/p/6.jsp", "/p/5.jsp", "/p/4.jsp", "/p/3.jsp", "/p/2.jsp"}));
}

TEST(RecentFileListTest, SamePathMovesToTheTopWithItsNewSpelling) {
  CRecentFileList list;
  list.Add("/p/Index.jsp");
  list.Add("/p/b.jsp");
  list.Add("/p/c.jsp");
  list.Add("/P/INDEX.jsp");
  EXPECT_EQ(list.Paths(), (Paths{"/P/INDEX.jsp", "/p/c.jsp", "/p/b.jsp"}));
  // A full list is not shortened by a move.
  for (int i = 0; i < 3; ++i) list.Add("/q/" + std::to_string(i));
  // The list is full at this point, with /p/b.jsp sixth and last. Moving it to the top must not
  // push out another path, as adding a new one would.
  list.Add("/p/b.jsp");
  EXPECT_EQ(list.Paths(), (Paths{"/p/b.jsp", "/q/2", "/q/1", "/q/0", "/P/INDEX.jsp", "/p/c.jsp"}));
}

TEST(RecentFileListTest, RemoveTakesOneEntryOut) {
  CRecentFileList list;
  list.Add("/a");
  list.Add("/b");
  list.Add("/c");
  // Newest first, the list is /c, /b, /a, so position 1 is /b.
  list.Remove(1);
  list.Remove(7);  // no such entry: nothing happens
  EXPECT_EQ(list.Paths(), (Paths{"/c", "/a"}));
}

struct SamePathCase {
  const char* a;
  const char* b;
  bool same;
};

TEST(RecentFileListTest, OnlySingleByteLettersIgnoreCase) {
  // '[' (0x5B) and '{' (0x7B) differ by 0x20, just as 'Z' and 'z' do, so folding by that bit alone
  // would wrongly match them. Bytes of multi-byte characters must be equal as they stand.
  const SamePathCase cases[] = {
      {"/home/u/a.jsp", "/HOME/U/A.JSP", true},
      {"/home/u/a.jsp", "/home/u/a.jsp ", false},
      {"/tmp/ページ.jsp", "/TMP/ページ.JSP", true},
      // Full-width letters must match in case: Ａ (U+FF21) and ａ (U+FF41).
      {"/tmp/\xEF\xBC\xA1.jsp", "/tmp/\xEF\xBD\x81.jsp", false},
      {"/tmp/\xEF\xBC\xA1.jsp", "/tmp/\xEF\xBC\xA1.jsp", true},
      {"/tmp/[.jsp", "/tmp/{.jsp", false},  // letters only: '[' is not 'Z' + 1 folded
  };
  for (const SamePathCase& c : cases) EXPECT_EQ(IsSamePath(c.a, c.b), c.same) << c.a << " vs " << c.b;
}

struct AbbreviateCase {
  const char* path;
  const char* expected;
};

TEST(RecentFileListTest, AbbreviatePathKeepsRootLeadingFoldersAndTheFileName) {
  // Leading folders are kept while the result fits in 30 characters. For
  // /home/user/projects/site/pages/index.jsp, "/home/user/.../index.jsp" takes 24; keeping
  // "projects/" as well would make 33. The rows with p.jsp and x.jsp land on exactly 30, so the
  // limit is inclusive. A file name is never shortened, even when it alone exceeds the limit.
  const AbbreviateCase cases[] = {
      {"/home/user/site/index.jsp", "/home/user/site/index.jsp"},  // fits
      {"/home/user/projects/site/pages/index.jsp", "/home/user/.../index.jsp"},
      {"/a/b/c/d/e/f/g/h/i/j/k/l/m/n/o/p.jsp", "/a/b/c/d/e/f/g/h/i/j/.../p.jsp"},
      {"/averyveryverylongfoldername/x/index.jsp", "/.../index.jsp"},
      // 26 characters: "/.../" in front would make 31, so the name stands alone.
      {"/home/user/abcdefghijklmnopqrstuv.jsp", "abcdefghijklmnopqrstuv.jsp"},
      {"/home/user/a-file-name-longer-than-thirty-characters.jsp",
       "a-file-name-longer-than-thirty-characters.jsp"},
      // Characters, not bytes: 30 characters of Japanese text fit although they take 80 bytes.
      {"/ああああああああああ/いいいいいいいいいいいい/う.jsp", "/ああああああああああ/いいいいいいいいいいいい/う.jsp"},
      {"/ああああああああああ/いいいいいいいいいいいいい/う.jsp", "/ああああああああああ/.../う.jsp"},
      {"relative/folder/with/a/rather/long/path/x.jsp", "relative/folder/with/.../x.jsp"},
  };
  for (const AbbreviateCase& c : cases) EXPECT_EQ(AbbreviatePath(c.path, 30), c.expected) << c.path;
}

TEST(RecentFileListTest, MenuTextsNumberTheEntriesAndDoubleAmpersands) {
  CRecentFileList list;
  list.Add("/home/user/projects/site/pages/index.jsp");
  list.Add("/work/Q&A.jsp");
  list.Add("/work/R&D/&&.jsp");
  // The single ampersand marks the digit as the menu's access key. Those in the path are doubled
  // to show as themselves, so "&&.jsp" becomes "&&&&.jsp".
  EXPECT_EQ(list.GetMenuText(0, "/work/R&D"), "&1 &&&&.jsp");   // in the current directory
  EXPECT_EQ(list.GetMenuText(0, "/work/r&d/"), "&1 &&&&.jsp");  // compared as paths are
  EXPECT_EQ(list.GetMenuText(1, "/work/R&D"), "&2 /work/Q&&A.jsp");
  EXPECT_EQ(list.GetMenuText(1, "/work"), "&2 Q&&A.jsp");
  EXPECT_EQ(list.GetMenuText(2, "/"), "&3 /home/user/.../index.jsp");
  // The root directory is itself just the separator, so a file in it must still lose its leading
  // slash.
  CRecentFileList atRoot;
  atRoot.Add("/a.jsp");
  EXPECT_EQ(atRoot.GetMenuText(0, "/"), "&1 a.jsp");
}

TEST(RecentFileListTest, ProfileEntriesRoundTripInListOrder) {
  // File2 is empty and is skipped without ending the reading, so /old.jsp moves up to second
  // place. File7 lies beyond the six places and is not taken.
  std::map<std::string, std::string> section = {
      {"File1", "/new.jsp"}, {"File2", ""}, {"File3", "/old.jsp"}, {"File7", "/ignored.jsp"}};
  CRecentFileList list;
  list.ReadList([&](const std::string& entry) { return section.count(entry) ? section[entry] : ""; });
  EXPECT_EQ(list.Paths(), (Paths{"/new.jsp", "/old.jsp"}));
  list.Add("/newest.jsp");
  // Entries are numbered afresh from the list order, so the gap at File2 does not come back.
  const auto entries = list.GetProfileEntries();
  ASSERT_EQ(entries.size(), 3u);
  EXPECT_EQ(entries[0], (std::pair<std::string, std::string>{"File1", "/newest.jsp"}));
  EXPECT_EQ(entries[1], (std::pair<std::string, std::string>{"File2", "/new.jsp"}));
  EXPECT_EQ(entries[2], (std::pair<std::string, std::string>{"File3", "/old.jsp"}));
}

struct MergeCase {
  const char* what;
  Paths onDisk, openings, removals, expected;
};

TEST(RecentFileListTest, AtExitOwnOpeningsGoOnTopOfTheListOnDisk) {
  // Openings, newest first, go on top; then come the paths on disk that were neither opened nor
  // removed here, up to the limit. With four openings and five on disk, six places leave room only
  // for /a and /b.
  const MergeCase cases[] = {
      {"another instance exited first", {"/b2", "/b1", "/old1", "/old2"}, {"/a1"}, {},
       {"/a1", "/b2", "/b1", "/old1", "/old2"}},
      {"own openings in their order, each once", {"/y", "/z", "/x"}, {"/x", "/y"}, {}, {"/x", "/y", "/z"}},
      {"six places: the oldest on disk drop out", {"/a", "/b", "/c", "/d", "/e"}, {"/1", "/2", "/3", "/4"}, {},
       {"/1", "/2", "/3", "/4", "/a", "/b"}},
      {"an entry this instance removed", {"/a", "/gone", "/b"}, {}, {"/gone"}, {"/a", "/b"}},
      {"the own spelling of the same path", {"/p/a.jsp", "/b"}, {"/P/A.jsp"}, {}, {"/P/A.jsp", "/b"}},
      {"nothing on disk", {}, {"/a"}, {}, {"/a"}},
      {"nothing opened", {"/a", "/b"}, {}, {}, {"/a", "/b"}},
  };
  for (const MergeCase& c : cases)
    EXPECT_EQ(MergeRecentFiles(c.onDisk, c.openings, c.removals, 6), c.expected) << c.what;
}

// Builds a list as if read from a profile, so its paths do not count as openings. The number after
// "File" picks the path: "File3" gives paths[2], and numbers past the end give an empty entry.
CRecentFileList ListOf(const Paths& paths) {
  CRecentFileList list;
  list.ReadList([&](const std::string& entry) {
    const std::size_t number = std::stoul(entry.substr(4));
    return number <= paths.size() ? paths[number - 1] : "";
  });
  return list;
}

TEST(RecentFileListTest, TheMergeTakesTheOpeningsAndRemovalsSinceTheListWasRead) {
  // After these steps the list is /o3, /n1, /o1. The openings that still stand are /o3 and /n1;
  // /o2 and /gone count as removed.
  CRecentFileList list = ListOf({"/o1", "/o2", "/o3"});
  list.Add("/n1");
  list.Remove(2);  // /o2
  list.Add("/o3");
  list.Add("/gone");
  list.Remove(0);  // opened, then failed to open: removed
  // Meanwhile another instance opened /b1 and wrote its list.
  EXPECT_EQ(list.MergedWith(ListOf({"/b1", "/o1", "/o2", "/o3", "/gone"})).Paths(),
            (Paths{"/o3", "/n1", "/b1", "/o1"}));

  // A list read afresh has done nothing yet: the list on disk is kept as it is.
  list = ListOf({"/o1"});
  // The list's own /o1 was read, not opened, so it is not brought back after it vanished from
  // disk.
  EXPECT_EQ(list.MergedWith(ListOf({"/x", "/o2"})).Paths(), (Paths{"/x", "/o2"}));
}

}  // namespace
