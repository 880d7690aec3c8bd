#include "settings/Profile.h"

// What the profile does with a whole section, through its reads and writes of every system.
namespace velmora::profile {

std::vector<ProfileEntry> ProfileFile::ReadSection(std::string_view section) const {
  return Load().ReadSection(section);
}

bool ProfileFile::ReplaceSection(std::string_view section, const std::vector<ProfileEntry>& entries) {
  for (const ProfileEntry& entry : entries)
    if (!IsValidName(entry.name)) return false;
  return Update([&](ProfileDocument& document) {
    if (!document.DeleteSection(section)) return false;
    for (const ProfileEntry& entry : entries)
      if (!document.WriteString(section, entry.name, entry.value)) return false;
    return true;
  });
}

}  // namespace velmora::profile
