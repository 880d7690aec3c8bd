// The user's profile file, read and written by section and entry name.
//
// Nothing is cached: every read parses the file as it is on disk now, so a value another running
// instance wrote is seen at once. Every write reads the file afresh, changes it and replaces it
// whole (a new file beside it, flushed, renamed into place) while holding a lock on a file
// beside it, so that two instances writing at once never lose each other's entries, and the
// program dying during a write leaves the old file or the new one, never a part. A profile that
// is missing, unreadable or damaged reads as empty where it cannot be read, without a message;
// the next write repairs a damaged one and keeps what was sound. A profile file that cannot be
// read, or that the user may not write, is left as it is (the write fails).
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "settings/ProfileDocument.h"

namespace velmora::profile {

class ProfileFile {
 public:
  explicit ProfileFile(std::string path);

  const std::string& GetPath() const { return m_path; }

  // The file as it is now; empty when it is missing or cannot be read.
  ProfileDocument Load() const;

  std::optional<std::string> ReadString(std::string_view section, std::string_view entry) const;
  std::optional<std::int32_t> ReadInt(std::string_view section, std::string_view entry) const;
  std::vector<ProfileEntry> ReadSection(std::string_view section) const;

  // Each write is one locked read-change-replace of the file; false when a name is not valid or
  // the file cannot be written. The folders on the path are made on the first write.
  bool WriteString(std::string_view section, std::string_view entry, std::string_view text);
  bool WriteInt(std::string_view section, std::string_view entry, std::int32_t value);
  // The section deleted and written again with exactly `entries`, in one write.
  bool ReplaceSection(std::string_view section, const std::vector<ProfileEntry>& entries);
  // Any change in one write: `change` edits the document as it is on disk now and returns
  // false to write nothing.
  bool Update(const std::function<bool(ProfileDocument&)>& change);

  // Deletes the file and its lock file, then the folder that held them if nothing else is left
  // in it. True when no file remains.
  bool Remove();

 private:
  std::string m_path;
};

// The user's configuration folder: $XDG_CONFIG_HOME when it is an absolute path, else
// $HOME/.config (the home folder from the password database when HOME is unset); empty when
// none is known.
std::string ConfigHome();

// The profile that SetRegistryKey chose (GetProfilePath).
ProfileFile CurrentProfile();

}  // namespace velmora::profile

// Which profile the operations of ProfileSettings.h use: "<registry key>/<application title>.conf"
// under the user's configuration directory. Start-up sets the key "Trellan"; the title is string
// 57344. Until a key is set the file is "<application title>.conf" in the configuration directory.
void SetRegistryKey(std::string_view registryKey);
std::string GetProfilePath();
