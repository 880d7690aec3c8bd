/*
 * Keeps one flag as an integer, which getter and setter find by the same two string resources;
 * each call goes to the profile file anew.
 */
#include "settings/PageCheckSettings.h"

#include "res/StringTable.h"
#include "res/resource.h"
#include "settings/Profile.h"

namespace velmora::profile {

bool GetPageCheckShown() {
  // A nonzero number other than 1 also reads as shown.
  return CurrentProfile()
             .ReadInt(res::LoadString(IDS_PAGE_CHECK_SETTING), res::LoadString(IDS_PAGE_CHECK_SHOWN))
             .value_or(0) != 0;
}

bool SetPageCheckShown(bool shown) {
  return CurrentProfile().WriteInt(res::LoadString(IDS_PAGE_CHECK_SETTING), res::LoadString(IDS_PAGE_CHECK_SHOWN),
                                   shown ? 1 : 0);
}

}  // namespace velmora::profile
