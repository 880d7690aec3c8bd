// The page check's entry in the profile, section "Page Check": whether its panel is shown.
#pragma once

namespace velmora::profile {

// Off when the profile has no entry.
bool GetPageCheckShown();
// False when the profile could not be written.
bool SetPageCheckShown(bool shown);

}  // namespace velmora::profile
