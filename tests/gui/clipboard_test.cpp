// Cut, copy and paste keep every byte of the page: a block cut or copied in Velmora comes back as
// the same bytes (NUL, bare LF and CR, bytes with no character), other programs get ordinary
// text, and text from elsewhere goes in with its line ends as they come.
#include <gtest/gtest.h>
#include <wx/clipbrd.h>
#include <wx/dataobj.h>

#include <string>

#include "WindowFixture.h"
#include "platform/PageFile.h"
#include "res/resource.h"

namespace velmora::test {
namespace {

using Open = ui::PageDocManager::OpenResult;

// NUL, bare LF, bare CR, CR LF, an undefined pair, a lead byte before a byte that cannot trail
// it, a pictogram, a duplicate code and a lead byte at the very end.
constexpr char kAwkward[] = "<p>\0a\nb\rc\r\n\x85\x40|\x81\r|\xf8\x9f|\xfa\x4a|\x82\xa0|\x81";
const std::string kAwkwardBytes(kAwkward, sizeof kAwkward - 1);

void SetClipboardText(const wxString& text) {
  ASSERT_TRUE(wxTheClipboard->Open());
  wxTheClipboard->SetData(new wxTextDataObject(text));
  wxTheClipboard->Close();
}

wxString ClipboardText() {
  wxTextDataObject data;
  if (wxTheClipboard->Open()) {
    wxTheClipboard->GetData(data);
    wxTheClipboard->Close();
  }
  return data.GetText();
}

TEST_F(WindowTest, CutAndPasteOfTheWholePageGiveBackEveryByte) {
  ASSERT_EQ(manager->OpenPage(WriteFile("awkward.jsp", kAwkwardBytes)), Open::Opened);
  SendCommand(ID_EDIT_SELECT_ALL);
  SendCommand(ID_EDIT_CUT);
  EXPECT_EQ(PageBytes(Editor()), "");
  SendCommand(ID_EDIT_PASTE);
  EXPECT_EQ(PageBytes(Editor()), kAwkwardBytes);
  EXPECT_EQ(Editor()->EncodedSize(), kAwkwardBytes.size());
  // Pasted twice, at the end: the same bytes again.
  Editor()->DocumentEnd();
  SendCommand(ID_EDIT_PASTE);
  EXPECT_EQ(PageBytes(Editor()), kAwkwardBytes + kAwkwardBytes);
  SendCommand(ID_EDIT_UNDO);
  EXPECT_EQ(PageBytes(Editor()), kAwkwardBytes);
}

TEST_F(WindowTest, ACopiedBlockGoesInElsewhereAsItsBytes) {
  ASSERT_EQ(manager->OpenPage(WriteFile("awkward.jsp", kAwkwardBytes)), Open::Opened);
  const std::string utf8(Editor()->Utf8Text());
  const int from = static_cast<int>(utf8.find('a'));
  const int to = static_cast<int>(utf8.find('|'));
  Editor()->SetSelection(from, to);  // "a\nb\rc\r\n\x85\x40"
  SendCommand(ID_EDIT_COPY);
  Editor()->SetSelection(0, 0);
  SendCommand(ID_EDIT_PASTE);
  EXPECT_EQ(PageBytes(Editor()), std::string("a\nb\rc\r\n\x85\x40", 9) + kAwkwardBytes);
}

TEST_F(WindowTest, OtherProgramsGetOrdinaryTextWithLineEndsAsTheyAre) {
  ASSERT_EQ(manager->OpenPage(WriteFile("awkward.jsp", kAwkwardBytes)), Open::Opened);
  SendCommand(ID_EDIT_SELECT_ALL);
  SendCommand(ID_EDIT_COPY);
  const wxString expected = wxString::FromUTF8("<p>\xef\xbf\xbd" "a\nb\rc\r\n\xef\xbf\xbd|\xef\xbf\xbd\r|\xee\x98\xbe|"
                                               "\xef\xbf\xbd|\xe3\x81\x82|\xef\xbf\xbd");
  EXPECT_EQ(ClipboardText(), expected);
}

TEST_F(WindowTest, AnotherEditorTakesTheCopyAsTheSameBytes) {
  // Another Velmora reads the page's characters from the clipboard, not from its own last copy.
  ASSERT_EQ(manager->OpenPage(WriteFile("awkward.jsp", kAwkwardBytes)), Open::Opened);
  SendCommand(ID_EDIT_SELECT_ALL);
  SendCommand(ID_EDIT_COPY);
  auto* other = new ui::PageEditor(frame, wxID_ANY);
  other->PasteWithinLimit();
  EXPECT_EQ(other->EncodePage().bytes, kAwkwardBytes);
  other->Destroy();
}

TEST_F(WindowTest, TextFromElsewhereGoesInWithItsLineEndsAsTheyCome) {
  ASSERT_EQ(manager->OpenPage(WriteFile("awkward.jsp", kAwkwardBytes)), Open::Opened);
  SendCommand(ID_EDIT_SELECT_ALL);
  SendCommand(ID_EDIT_COPY);
  // Another program takes the clipboard: its text, not the last copy, is pasted.
  SetClipboardText(wxString::FromUTF8("x\ny\rz\r\n\xe3\x81\x82"));
  SendCommand(ID_EDIT_SELECT_ALL);
  SendCommand(ID_EDIT_PASTE);
  EXPECT_EQ(PageBytes(Editor()), "x\ny\rz\r\n\x82\xa0");
}

TEST_F(WindowTest, TheLastCopyOutlivesAClipboardManagerThatKeepsOnlyItsText) {
  ASSERT_EQ(manager->OpenPage(WriteFile("awkward.jsp", kAwkwardBytes)), Open::Opened);
  SendCommand(ID_EDIT_SELECT_ALL);
  SendCommand(ID_EDIT_COPY);
  // A clipboard manager takes the clipboard over with the ordinary text alone.
  SetClipboardText(ClipboardText());
  SendCommand(ID_EDIT_SELECT_ALL);
  SendCommand(ID_EDIT_PASTE);
  EXPECT_EQ(PageBytes(Editor()), kAwkwardBytes);
}

TEST_F(WindowTest, ACopyThatWouldNotFitIsRefusedWhole) {
  ASSERT_EQ(manager->OpenPage(WriteFile("full.jsp", std::string("\0\n", 2) + std::string(kMaxPageBytes - 3, 'a'))),
            Open::Opened);
  Editor()->SetSelection(0, 2);
  SendCommand(ID_EDIT_COPY);
  Editor()->SetSelection(2, 2);
  SendCommand(ID_EDIT_PASTE);
  EXPECT_EQ(Editor()->EncodedSize(), kMaxPageBytes - 1);
  EXPECT_FALSE(Page()->IsModified());
  Editor()->SetSelection(2, 3);  // replacing one byte by two fits
  SendCommand(ID_EDIT_PASTE);
  EXPECT_EQ(PageBytes(Editor()).substr(0, 5), std::string("\0\n\0\na", 5));
  EXPECT_EQ(Editor()->EncodedSize(), kMaxPageBytes);
}

}  // namespace
}  // namespace velmora::test
