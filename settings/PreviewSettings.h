// The preview pane's entries in the profile, section "Preview Setting": whether the pages' own
// scripts run in the pane, whether a pause in typing refreshes it, whether it shows the page as
// a handset did, and which handset.
#pragma once

#include <string>
#include <string_view>

namespace velmora::profile {

// Off when the profile has no entry (or one that is not a number): most handsets ran none.
bool GetRunPageScripts();
// False when the profile could not be written.
bool SetRunPageScripts(bool run);

// On when the profile has no entry (or one that is not a number).
bool GetRefreshOnPause();
// False when the profile could not be written.
bool SetRefreshOnPause(bool refresh);

// Off when the profile has no entry: the pane shows the preview as a browser does.
bool GetHandsetView();
bool SetHandsetView(bool on);
// The name of the chosen handset as stored ("D501i"); empty when none was chosen.
std::string GetHandsetName();
bool SetHandsetName(std::string_view name);

}  // namespace velmora::profile
