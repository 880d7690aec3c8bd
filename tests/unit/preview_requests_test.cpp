// Which files of this machine a page in the preview pane may load, on a real folder tree: the
// program with its pictures, fonts and preview folder, the page's site, and a folder outside.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/PreviewRequests.h"
#include "tests/support/ScratchFolder.h"
#include "text/FileUrl.h"

namespace velmora {
namespace {

namespace fs = std::filesystem;
using Kind = PreviewRequest::Kind;

class PreviewRequestsTest : public testing::Test {
 protected:
  void SetUp() override {
    for (const char* file : {"program/img/1.gif", "program/fonts/pictograms.ttf", "program/tmp/jsp1.TMP.html",
                             "program/tmp/jsp2.TMP.html", "site/shop/page.jsp", "site/shop/images/top.gif",
                             "site/top.gif", "outside/secret.gif"}) {
      fs::create_directories(fs::path(m_root / file).parent_path());
      std::ofstream(m_root / file) << "x";
    }
    fs::create_directory_symlink(m_root / "outside", m_root / "site/shop/away");
    m_rules.document = m_root / "program/tmp/jsp1.TMP.html";
    m_rules.pageFolder = m_root / "site/shop";
    m_rules.programFolders = {m_root / "program/img", m_root / "program/fonts"};
  }

  std::string Url(const std::string& file) const { return FileUrlOf((fs::path(m_root) / file).string()); }

  ScratchFolder m_scratch;
  fs::path m_root{m_scratch.GetPath()};
  PreviewFileRules m_rules;
};

TEST_F(PreviewRequestsTest, OnlyThePreviewTheProgramsFoldersAndThePagesFolderAreOpen) {
  struct Case {
    std::string url;
    Kind kind;
  };
  const Case cases[] = {
      {"http://example.jp/a.gif", Kind::Unchanged},
      {"data:image/gif;base64,R0lGOD", Kind::Unchanged},
      {Url("program/tmp/jsp1.TMP.html"), Kind::Unchanged},
      {Url("program/img/1.gif"), Kind::Unchanged},
      {Url("program/fonts/pictograms.ttf"), Kind::Unchanged},
      {Url("site/shop/images/top.gif"), Kind::Unchanged},
      {"file://localhost" + Url("site/shop/images/top.gif").substr(7), Kind::Unchanged},
      // Another instance's preview beside this one, the site above the page's folder, the rest
      // of the machine, a link in the page's folder that leads out of it.
      {Url("program/tmp/jsp2.TMP.html"), Kind::Refused},
      {Url("site/top.gif"), Kind::Refused},
      {Url("outside/secret.gif"), Kind::Refused},
      {"file:///etc/passwd", Kind::Refused},
      {"FILE:///etc/passwd", Kind::Refused},
      {Url("site/shop/away/secret.gif"), Kind::Refused},
      {Url("program/tmp/away/secret.gif"), Kind::Refused},
      // Another machine's file; a name that a NUL cuts short.
      {"file://server/share/a.gif", Kind::Refused},
      {Url("site/shop/images/top.gif") + "%00.jpg", Kind::Refused},
  };
  for (const Case& c : cases) EXPECT_EQ(DecidePreviewRequest(c.url, m_rules).kind, c.kind) << c.url;
}

TEST_F(PreviewRequestsTest, ANameThePreviewFolderLacksIsAnsweredFromThePagesFolder) {
  const PreviewRequest top = DecidePreviewRequest(Url("program/tmp/images/top.gif"), m_rules);
  EXPECT_EQ(top.kind, Kind::Redirected);
  EXPECT_EQ(FileUrlPath(top.url), (m_root / "site/shop/images/top.gif").string());
  // Names are bytes, whatever they spell ("画像" in UTF-8 and in Shift-JIS).
  for (const std::string name : {"\xE7\x94\xBB\xE5\x83\x8F.gif", "\x89\xe6\x91\x9c.gif"}) {
    const PreviewRequest picture = DecidePreviewRequest(Url("program/tmp/" + name), m_rules);
    EXPECT_EQ(picture.kind, Kind::Redirected);
    EXPECT_EQ(FileUrlPath(picture.url), (m_root / "site/shop" / name).string());
  }
  // A page never saved has no folder to answer from.
  m_rules.pageFolder.clear();
  EXPECT_EQ(DecidePreviewRequest(Url("program/tmp/images/top.gif"), m_rules).kind, Kind::Refused);
  EXPECT_EQ(DecidePreviewRequest(Url("program/img/1.gif"), m_rules).kind, Kind::Unchanged);
}

TEST(FileUrlTest, APathAndItsAddressGiveEachOtherBack) {
  for (const std::string path : {"/a/b.gif", "/a b/#1?.gif", "/100%/x", "/\x89\xe6\x91\x9c/\xff.gif"}) {
    EXPECT_EQ(FileUrlPath(FileUrlOf(path)), path) << FileUrlOf(path);
    EXPECT_EQ(FileUrlOf(path).find_first_of(" #?"), std::string::npos) << FileUrlOf(path);
  }
  EXPECT_EQ(FileUrlPath("file:///a/b.gif?x=1#top"), "/a/b.gif");
  EXPECT_EQ(FileUrlPath("File://LOCALHOST/a"), "/a");
  // A drive's path, as on Windows.
  EXPECT_EQ(FileUrlOf("C:\\\xE3\x82\xB5 b\\a.gif"), "file:///C:/%E3%82%B5%20b/a.gif");
  EXPECT_EQ(FileUrlPath("file:///C:/%E3%82%B5%20b/a.gif"), "C:/\xE3\x82\xB5 b/a.gif");
  EXPECT_EQ(FileUrlPath("file://localhost.example/a"), std::nullopt);
  EXPECT_EQ(FileUrlPath("file:///a%0Ab"), std::nullopt);
  EXPECT_EQ(FileUrlPath("http:///a"), std::nullopt);
}

}  // namespace
}  // namespace velmora
