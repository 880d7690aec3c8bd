// The preview pane's entries in the profile, section "Preview Setting": whether the pages' own
// scripts run in the pane, and whether a pause in typing refreshes it.
#pragma once

namespace velmora::profile {

// Off when the profile has no entry (or one that is not a number): most handsets ran none.
bool GetRunPageScripts();
// False when the profile could not be written.
bool SetRunPageScripts(bool run);

// On when the profile has no entry (or one that is not a number).
bool GetRefreshOnPause();
// False when the profile could not be written.
bool SetRefreshOnPause(bool refresh);

}  // namespace velmora::profile
