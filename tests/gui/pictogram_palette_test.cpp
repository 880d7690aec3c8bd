// The pictogram palette against the real main window, and the pictogram font in this process.
#include <gtest/gtest.h>
#include <wx/checkbox.h>
#include <wx/textctrl.h>

#include <fontconfig/fontconfig.h>

#include <memory>
#include <string>

#include "ShownWindow.h"
#include "WindowFixture.h"
#include "platform/PageFile.h"
#include "res/CommandIds.h"
#include "preview/PictogramFont.h"
#include "res/resource.h"
#include "settings/PaletteSettings.h"
#include "ui/palette/PictogramPalette.h"

namespace velmora::test {
namespace {

using Open = ui::PageDocManager::OpenResult;

class PaletteTest : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    ui::BindPictogramPalette(*frame, [this] { return frame->GetEditorPane(); });
  }
  // Opens the palette and waits for the window manager to show it.
  ui::PictogramPalette* OpenPalette() {
    SendCommand(ID_VIEW_PICTOGRAM_PALETTE);
    ui::PictogramPalette* palette = ui::FindPictogramPalette(frame);
    if (palette) {
      EXPECT_TRUE(WaitUntilShown(palette));
    }
    return palette;
  }
  bool IsChecked(unsigned command) {
    wxUpdateUIEvent event(res::CommandToWxId(command));
    event.SetEventObject(frame);
    frame->GetEventHandler()->ProcessEvent(event);
    return event.GetChecked();
  }
  // A double click on the grid cell of the selected picture, as the mouse sends it.
  void DoubleClickSelected(ui::PictogramPalette* palette) {
    wxWindow* grid = palette->GetGrid();
    wxMouseEvent click(wxEVT_LEFT_DCLICK);
    click.SetEventObject(grid);
    click.SetPosition(wxPoint(20, 20));  // the first cell on show
    grid->GetEventHandler()->ProcessEvent(click);
  }
};

TEST_F(PaletteTest, ADoubleClickInsertsTheReferenceAtTheCaretAsOneUndoableStep) {
  ASSERT_EQ(manager->OpenPage(WriteFile("page.jsp", "<p></p>")), Open::Opened);
  Editor()->GotoPos(3);
  ui::PictogramPalette* palette = OpenPalette();
  ASSERT_NE(palette, nullptr);
  EXPECT_TRUE(palette->IsShown());
  EXPECT_TRUE(IsChecked(ID_VIEW_PICTOGRAM_PALETTE));
  EXPECT_EQ(palette->ShownPictures().size(), 272u);
  EXPECT_EQ(palette->SelectedPicture(), 1);

  DoubleClickSelected(palette);
  EXPECT_EQ(PageBytes(Editor()), "<p>&#63647;</p>");
  EXPECT_TRUE(Page()->IsModified());
  Editor()->Undo();
  EXPECT_EQ(PageBytes(Editor()), "<p></p>");

  // The option gives the raw bytes, which save as they are.
  palette->SetInsertsRawBytes(true);
  palette->SetQuery(wxString::FromUTF8("雪だるま"));
  ASSERT_EQ(palette->ShownPictures(), std::vector<int>{4});
  EXPECT_TRUE(palette->InsertSelected());
  EXPECT_EQ(PageBytes(Editor()), "<p>\xf8\xa2</p>");
  const std::string saved = Scratch() + "/saved.jsp";
  dialogs.ThenChooseFile(saved);
  SendCommand(ID_FILE_SAVE_AS);
  EXPECT_EQ(ReadFile(saved), "<p>\xf8\xa2</p>");
  EXPECT_TRUE(profile::GetPaletteInsertsRawBytes());

  // An extended pictogram goes in as its bytes whatever the option says: no handset drew its
  // decimal reference.
  palette->SetInsertsRawBytes(false);
  palette->SetQuery("F9B1");
  ASSERT_EQ(palette->ShownPictures(), std::vector<int>{197});
  EXPECT_TRUE(palette->InsertSelected());
  EXPECT_EQ(PageBytes(Editor()), "<p>\xf8\xa2\xf9\xb1</p>");

  // A search that matches nothing leaves nothing to insert.
  palette->SetQuery(wxString::FromUTF8("そんな名前はない"));
  EXPECT_TRUE(palette->ShownPictures().empty());
  EXPECT_FALSE(palette->InsertSelected());
}

TEST_F(PaletteTest, NothingIsInsertedWhenThePageWouldGrowPastItsLimit) {
  // One byte of room: the eight bytes of a reference and the two of the raw pair do not fit.
  ASSERT_EQ(manager->OpenPage(WriteFile("full.jsp", std::string(kMaxPageBytes - 1, 'a'))), Open::Opened);
  ui::PictogramPalette* palette = OpenPalette();
  ASSERT_NE(palette, nullptr);
  EXPECT_FALSE(palette->InsertSelected());
  palette->SetInsertsRawBytes(true);
  EXPECT_FALSE(palette->InsertSelected());
  EXPECT_EQ(Editor()->EncodedSize(), kMaxPageBytes - 1);
  EXPECT_FALSE(Page()->IsModified());
}

TEST_F(PaletteTest, ThePaletteTogglesAndComesBackWhereItWas) {
  ui::PictogramPalette* palette = OpenPalette();
  ASSERT_NE(palette, nullptr);
  EXPECT_EQ(palette->GetParent(), frame);
  EXPECT_TRUE(palette->HasFlag(wxFRAME_FLOAT_ON_PARENT));
  EXPECT_FALSE(palette->HasFlag(wxSTAY_ON_TOP));
  // The window manager moves and sizes it in events of its own.
  const wxRect placed(40, 50, 420, 360);
  palette->Move(placed.GetPosition());
  palette->SetClientSize(placed.GetSize());
  const auto at = [&palette](const wxRect& rect) {
    return RunUntil([&] { return wxRect(palette->GetPosition(), palette->GetClientSize()) == rect; }, 5000);
  };
  ASSERT_TRUE(at(placed));

  // The command hides it and writes its place; the window is kept.
  SendCommand(ID_VIEW_PICTOGRAM_PALETTE);
  EXPECT_FALSE(palette->IsShown());
  EXPECT_FALSE(IsChecked(ID_VIEW_PICTOGRAM_PALETTE));
  const auto place = profile::LoadPalettePlace();
  ASSERT_TRUE(place.has_value());
  EXPECT_EQ(wxRect(place->left, place->top, place->width, place->height), placed);

  // A new palette (the next start) opens at that place.
  palette->Destroy();
  Pump();
  ASSERT_EQ(ui::FindPictogramPalette(frame), nullptr);
  palette = OpenPalette();
  ASSERT_NE(palette, nullptr);
  EXPECT_TRUE(at(placed));
}

TEST_F(PaletteTest, TypingInTheSearchFieldFiltersTheGrid) {
  ui::PictogramPalette* palette = OpenPalette();
  ASSERT_NE(palette, nullptr);
  auto* search = dynamic_cast<wxTextCtrl*>(palette->FindWindow(IDC_PICTOGRAM_SEARCH));
  ASSERT_NE(search, nullptr);
  search->SetFocus();
  search->WriteText(wxString::FromUTF8("晴れ"));
  Pump();
  EXPECT_EQ(palette->ShownPictures(), std::vector<int>{1});
  search->Clear();
  search->WriteText("19");
  EXPECT_EQ(palette->ShownPictures(), (std::vector<int>{19, 190, 191, 192, 193, 194, 195, 196, 197, 198, 199}));
}

TEST(PictogramFontInProcess, FontconfigFallsBackToThePictogramFontForAPictogram) {
  // The editor's text goes through Pango, which asks fontconfig for a face that has U+E63E.
  std::unique_ptr<FcPattern, void (*)(FcPattern*)> pattern(FcNameParse(reinterpret_cast<const FcChar8*>("IPAGothic")),
                                                           FcPatternDestroy);
  std::unique_ptr<FcCharSet, void (*)(FcCharSet*)> charset(FcCharSetCreate(), FcCharSetDestroy);
  FcCharSetAddChar(charset.get(), 0xE63E);
  FcPatternAddCharSet(pattern.get(), FC_CHARSET, charset.get());
  FcConfigSubstitute(nullptr, pattern.get(), FcMatchPattern);
  FcDefaultSubstitute(pattern.get());
  FcResult result;
  std::unique_ptr<FcFontSet, void (*)(FcFontSet*)> fonts(FcFontSort(nullptr, pattern.get(), FcTrue, nullptr, &result),
                                                         FcFontSetDestroy);
  ASSERT_NE(fonts, nullptr);
  std::string first;
  for (int i = 0; i < fonts->nfont && first.empty(); ++i) {
    FcCharSet* has = nullptr;
    FcChar8* family = nullptr;
    if (FcPatternGetCharSet(fonts->fonts[i], FC_CHARSET, 0, &has) == FcResultMatch && FcCharSetHasChar(has, 0xE63E) &&
        FcPatternGetString(fonts->fonts[i], FC_FAMILY, 0, &family) == FcResultMatch)
      first = reinterpret_cast<const char*>(family);
  }
  EXPECT_EQ(first, pictogram::kFontFamily);
}

}  // namespace
}  // namespace velmora::test
