/*
 * Reads and writes the preview's three flags and the handset name, each as its own entry under one
 * section. Every setter is a separate write of the profile, so changing several settings means
 * several file replacements.
 */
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

bool GetHandsetView() {
  return CurrentProfile()
             .ReadInt(res::LoadString(IDS_PREVIEW_SETTING), res::LoadString(IDS_HANDSET_VIEW))
             .value_or(0) != 0;
}

// Leaves the handset name alone, so switching the view off and on again keeps the chosen handset.
bool SetHandsetView(bool on) {
  return CurrentProfile().WriteInt(res::LoadString(IDS_PREVIEW_SETTING), res::LoadString(IDS_HANDSET_VIEW), on ? 1 : 0);
}

// A missing entry and a stored empty name give the same result.
std::string GetHandsetName() {
  return CurrentProfile()
      .ReadString(res::LoadString(IDS_PREVIEW_SETTING), res::LoadString(IDS_HANDSET))
      .value_or(std::string());
}

// The name is not compared with any list of handsets here.
bool SetHandsetName(std::string_view name) {
  return CurrentProfile().WriteString(res::LoadString(IDS_PREVIEW_SETTING), res::LoadString(IDS_HANDSET), name);
}

// Unlike the other two flags this one falls back to 1, so only a stored 0 turns it off.
bool GetRefreshOnPause() {
  return CurrentProfile()
             .ReadInt(res::LoadString(IDS_PREVIEW_SETTING), res::LoadString(IDS_REFRESH_ON_PAUSE))
             .value_or(1) != 0;
}

bool SetRefreshOnPause(bool refresh) {
  return CurrentProfile().WriteInt(res::LoadString(IDS_PREVIEW_SETTING), res::LoadString(IDS_REFRESH_ON_PAUSE),
                                   refresh ? 1 : 0);
}

}  // namespace velmora::profile
