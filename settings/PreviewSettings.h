// The preview pane's entries in the profile, section "Preview Setting": whether the pages' own
// scripts run in the pane, and which handset.
#pragma once

#include <string>

namespace velmora::profile {

// Off when the profile has no entry (or one that is not a number): most handsets ran none.
bool GetRunPageScripts();
// False when the profile could not be written.
bool SetRunPageScripts(bool run);

// The name of the chosen handset as stored ("D501i"); empty when none was chosen.
std::string GetHandsetName();

}  // namespace velmora::profile
