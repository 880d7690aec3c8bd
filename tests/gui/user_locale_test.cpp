// The user's locale: under ja_JP.UTF-8 GTK's own dialogs speak Japanese, the font dialog still
// finds the editor's font among the families it lists by their Japanese names, and the profile
// reads and writes its numbers as before.
#include <gtest/gtest.h>
#include <wx/fontdlg.h>

#include <gtk/gtk.h>

#include <clocale>
#include <cstdlib>
#include <string>
#include <vector>

#include "WindowFixture.h"
#include "platform/UserLocale.h"
#include "res/resource.h"
#include "settings/ProfileSettings.h"
#include "tests/support/JapaneseLocale.h"
#include "ui/fonts/FontFamilies.h"

namespace velmora::test {
namespace {

// The texts of every button in a GTK widget tree, with their mnemonics ("キャンセル(_C)").
void CollectButtonTexts(GtkWidget* widget, bool inButton, std::vector<std::string>& texts) {
  if (inButton && GTK_IS_LABEL(widget)) texts.emplace_back(gtk_label_get_label(GTK_LABEL(widget)));
  if (!GTK_IS_CONTAINER(widget)) return;
  GList* children = gtk_container_get_children(GTK_CONTAINER(widget));
  for (GList* child = children; child; child = child->next)
    CollectButtonTexts(GTK_WIDGET(child->data), inButton || GTK_IS_BUTTON(widget), texts);
  g_list_free(children);
}

std::vector<std::string> ButtonTexts(wxDialog* dialog) {
  std::vector<std::string> texts;
  CollectButtonTexts(dialog->GetHandle(), false, texts);
  return texts;
}

bool Has(const std::vector<std::string>& texts, const std::string& text) {
  for (const std::string& t : texts)
    if (t == text) return true;
  return false;
}

GtkWidget* FindTreeView(GtkWidget* widget) {
  if (GTK_IS_TREE_VIEW(widget)) return widget;
  if (!GTK_IS_CONTAINER(widget)) return nullptr;
  GtkWidget* found = nullptr;
  GList* children = gtk_container_get_children(GTK_CONTAINER(widget));
  for (GList* child = children; child && !found; child = child->next) found = FindTreeView(GTK_WIDGET(child->data));
  g_list_free(children);
  return found;
}

// The font of the row the shown font chooser has selected; empty when none is.
std::string SelectedFont(GtkWidget* chooser) {
  GtkWidget* tree = FindTreeView(chooser);
  GtkTreeModel* model = nullptr;
  GtkTreeIter row;
  if (!tree || !gtk_tree_selection_get_selected(gtk_tree_view_get_selection(GTK_TREE_VIEW(tree)), &model, &row))
    return {};
  for (int column = 0; column < gtk_tree_model_get_n_columns(model); ++column) {
    if (!g_type_is_a(gtk_tree_model_get_column_type(model, column), PANGO_TYPE_FONT_FAMILY)) continue;
    PangoFontFamily* family = nullptr;
    gtk_tree_model_get(model, &row, column, &family, -1);
    if (!family) continue;
    const std::string name = pango_font_family_get_name(family);
    g_object_unref(family);
    return name;
  }
  return {};
}

class JapaneseLocaleTest : public WindowTest {
 protected:
  void SetUp() override {
    const std::string folder = JapaneseLocaleFolder();
    ASSERT_FALSE(folder.empty()) << "localedef could not make ja_JP.UTF-8: is the locales package installed?";
    setenv("LOCPATH", folder.c_str(), 1);
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LC_CTYPE", "LANGUAGE"}) unsetenv(name);
    setenv("LANG", "ja_JP.UTF-8", 1);
    ASSERT_EQ(AdoptUserLocale(), "ja_JP.UTF-8");
    WindowTest::SetUp();
  }
  void TearDown() override {
    WindowTest::TearDown();
    std::setlocale(LC_ALL, "C");
  }
};

TEST_F(JapaneseLocaleTest, TheOpenAndSaveDialogsShowGtksJapaneseButtons) {
  std::vector<std::string> open, save;
  dialogs.Then([&](wxDialog* dialog) {
    open = ButtonTexts(dialog);
    return static_cast<int>(wxID_CANCEL);
  });
  manager->FileOpen();
  EXPECT_TRUE(Has(open, "キャンセル(_C)")) << testing::PrintToString(open);
  EXPECT_TRUE(Has(open, "開く(_O)")) << testing::PrintToString(open);

  dialogs.Then([&](wxDialog* dialog) {
    save = ButtonTexts(dialog);
    return static_cast<int>(wxID_CANCEL);
  });
  SendCommand(ID_FILE_SAVE_AS);
  EXPECT_TRUE(Has(save, "キャンセル(_C)")) << testing::PrintToString(save);
  EXPECT_TRUE(Has(save, "保存(_S)")) << testing::PrintToString(save);
}

TEST_F(JapaneseLocaleTest, TheFontDialogShowsTheEditorsFontSelected) {
  // The families are listed by their Japanese names here ("IPAゴシック"); the editor still shows
  // its gothic face, not the toolkit's monospace.
  EXPECT_EQ(Editor()->StyleGetFaceName(wxSTC_STYLE_DEFAULT), "IPAGothic");
  struct Look {
    GtkWidget* chooser = nullptr;
    std::string selected;
    int polls = 0;
  } look;
  std::vector<std::string> buttons;
  dialogs.Then([&](wxDialog* dialog) {
    if (!dynamic_cast<wxFontDialog*>(dialog)) return static_cast<int>(wxID_CANCEL);
    look.chooser = dialog->GetHandle();
    buttons = ButtonTexts(dialog);
    // Shown for real; looked at until its list has a row selected (five seconds at most).
    g_timeout_add(50, [](gpointer data) -> gboolean {
      auto* state = static_cast<Look*>(data);
      state->selected = SelectedFont(state->chooser);
      if (state->selected.empty() && ++state->polls < 100) return G_SOURCE_CONTINUE;
      gtk_dialog_response(GTK_DIALOG(state->chooser), GTK_RESPONSE_CANCEL);
      return G_SOURCE_REMOVE;
    }, &look);
    return static_cast<int>(wxID_NONE);
  });
  SendCommand(ID_FORMAT_FONT);
  EXPECT_EQ(look.selected, ui::ListedFaceName("IPAGothic").utf8_string());
  EXPECT_TRUE(ui::IsSameFace(wxString::FromUTF8(look.selected), "IPAGothic")) << look.selected;
  EXPECT_TRUE(Has(buttons, "キャンセル(_C)"));
}

TEST_F(JapaneseLocaleTest, TheProfileKeepsItsNumbersWhateverTheLanguage) {
  EXPECT_STREQ(std::setlocale(LC_NUMERIC, nullptr), "C");
  EXPECT_STREQ(std::setlocale(LC_MESSAGES, nullptr), "ja_JP.UTF-8");
  velmora::LOGFONT lf;
  LoadFontSetting(lf);
  lf.lfHeight = -1234567;
  SaveFontSetting(lf);
  SetUseGifEmoji(0);
  EXPECT_EQ(GetProfileIntById(IDS_FONT_SETTING, IDS_LOGFONT_HEIGHT, 0), -1234567);
  EXPECT_EQ(GetUseGifEmoji(), 0);
  const std::string profile = ReadFile(GetProfilePath());
  EXPECT_NE(profile.find("LogFont\\ Height=-1234567\n"), std::string::npos) << profile;
}

}  // namespace
}  // namespace velmora::test
