// Placeholder tables until the full resources land.
#include "res/UiResources.h"

#include "res/resource.h"

namespace velmora::res {

const std::vector<PopupMenuResource>& MainMenu() {
  using K = MenuItemResource::Kind;
  static const std::vector<PopupMenuResource> menu = {
      {"ﾌｧｲﾙ(&F)",
       {{K::Command, "新規作成(&N)\tCtrl+N", ID_FILE_NEW, false},
        {K::Command, "開く(&O)...\tCtrl+O", ID_FILE_OPEN, false},
        {K::Command, "上書き保存(&S)\tCtrl+S", ID_FILE_SAVE, false},
        {K::Command, "名前を付けて保存(&A)...", ID_FILE_SAVE_AS, false},
        {K::Separator, "", 0, false},
        {K::Command, "Orvane の終了(&X)", ID_APP_EXIT, false}}},
  };
  return menu;
}

const std::vector<AcceleratorResource>& MainAccelerators() {
  static const std::vector<AcceleratorResource> table = {
      {FCONTROL, 'N', ID_FILE_NEW}, {FCONTROL, 'O', ID_FILE_OPEN}, {FCONTROL, 'S', ID_FILE_SAVE}};
  return table;
}

const ToolBarResource& MainToolBar() {
  static const ToolBarResource bar = {16, 15, {ID_FILE_NEW, ID_FILE_OPEN, ID_FILE_SAVE}};
  return bar;
}

const std::vector<unsigned>& StatusIndicators() {
  static const std::vector<unsigned> indicators = {ID_SEPARATOR, ID_INDICATOR_KANA, ID_INDICATOR_CAPS,
                                                   ID_INDICATOR_NUM, ID_INDICATOR_SCRL};
  return indicators;
}

const DialogResource* FindDialog(unsigned) { return nullptr; }

const VersionResource& ProductVersion() {
  static const VersionResource version = {1, 2, 0, 0};
  return version;
}

}  // namespace velmora::res
