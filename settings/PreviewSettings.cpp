#include "settings/PreviewSettings.h"

#include "res/StringTable.h"
#include "res/resource.h"
#include "settings/Profile.h"

namespace velmora::profile {

bool GetRunPageScripts() {
  return CurrentProfile()
             .ReadInt(res::LoadString(IDS_PREVIEW_SETTING), res::LoadString(IDS_RUN_PAGE_SCRIPTS))
             .value_or(0) != 0;
}

bool SetRunPageScripts(bool run) {
  return CurrentProfile().WriteInt(res::LoadString(IDS_PREVIEW_SETTING), res::LoadString(IDS_RUN_PAGE_SCRIPTS),
                                   run ? 1 : 0);
}

std::string GetHandsetName() {
  return CurrentProfile()
      .ReadString(res::LoadString(IDS_PREVIEW_SETTING), res::LoadString(IDS_HANDSET))
      .value_or(std::string());
}

}  // namespace velmora::profile
