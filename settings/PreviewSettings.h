// The preview pane's entry in the profile, section "Preview Setting": whether the pages' own
// scripts run in the pane.
#pragma once

namespace velmora::profile {

// Off when the profile has no entry (or one that is not a number): most handsets ran none.
bool GetRunPageScripts();
// False when the profile could not be written.
bool SetRunPageScripts(bool run);

}  // namespace velmora::profile
