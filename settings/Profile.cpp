#include "settings/Profile.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/PageFile.h"
#include "res/StringTable.h"
#include "res/resource.h"

namespace velmora::profile {
namespace {

// A profile is a few hundred bytes; anything beyond this is no profile and reads as empty.
constexpr std::size_t kMaxProfileBytes = 16 * 1024 * 1024;

std::string g_registryKey;

std::string FolderOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

// Makes `folder` and the folders above it that are missing, private to the user as
// configuration folders are.
bool MakeFolders(const std::string& folder) {
  struct stat st;
  if (stat(folder.c_str(), &st) == 0) return S_ISDIR(st.st_mode);
  for (std::size_t slash = folder.find('/', 1);; slash = folder.find('/', slash + 1)) {
    const std::string part = folder.substr(0, slash);
    if (mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) return false;
    if (slash == std::string::npos) break;
  }
  return stat(folder.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// An exclusive lock on "<profile>.lock", held while a write reads, changes and replaces the
// profile. The profile itself cannot carry the lock: each write replaces its file.
class WriteLock {
 public:
  explicit WriteLock(const std::string& profilePath) {
    m_fd = open((profilePath + ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (m_fd < 0) return;
    while (flock(m_fd, LOCK_EX) != 0) {
      if (errno != EINTR) {
        close(m_fd);
        m_fd = -1;
        return;
      }
    }
  }
  ~WriteLock() {
    if (m_fd >= 0) close(m_fd);
  }
  WriteLock(const WriteLock&) = delete;
  WriteLock& operator=(const WriteLock&) = delete;

  bool held() const { return m_fd >= 0; }

 private:
  int m_fd = -1;
};

}  // namespace

ProfileFile::ProfileFile(std::string path) : m_path(std::move(path)) {}

ProfileDocument ProfileFile::Load() const {
  if (m_path.empty()) return ProfileDocument();
  PageReadResult read = ReadFileBytes(m_path, kMaxProfileBytes);
  if (read.error != FileError::None) return ProfileDocument();
  return ProfileDocument(read.bytes);
}

std::optional<std::string> ProfileFile::ReadString(std::string_view section, std::string_view entry) const {
  return Load().ReadString(section, entry);
}

std::optional<std::int32_t> ProfileFile::ReadInt(std::string_view section, std::string_view entry) const {
  return Load().ReadInt(section, entry);
}

bool ProfileFile::WriteString(std::string_view section, std::string_view entry, std::string_view text) {
  return Update([&](ProfileDocument& document) { return document.WriteString(section, entry, text); });
}

bool ProfileFile::WriteInt(std::string_view section, std::string_view entry, std::int32_t value) {
  return Update([&](ProfileDocument& document) { return document.WriteInt(section, entry, value); });
}

bool ProfileFile::Update(const std::function<bool(ProfileDocument&)>& change) {
  if (m_path.empty() || !MakeFolders(FolderOf(m_path))) return false;
  const WriteLock lock(m_path);
  if (!lock.held()) return false;
  const PageReadResult read = ReadFileBytes(m_path, kMaxProfileBytes);
  // A profile that is there but cannot be read is left alone: rewriting it would keep nothing
  // but this change. A missing one is made; one too long to be a profile is no loss.
  if (read.error != FileError::None && read.error != FileError::NotFound && read.error != FileError::TooLarge)
    return false;
  ProfileDocument document(read.bytes);
  if (!change(document)) return false;
  return WriteFileAtomically(m_path, document.Save()) == FileError::None;
}

bool ProfileFile::Remove() {
  if (m_path.empty()) return false;
  const std::string folder = FolderOf(m_path);
  struct stat st;
  if (stat(folder.c_str(), &st) != 0) return errno == ENOENT;
  {
    const WriteLock lock(m_path);
    if (unlink(m_path.c_str()) != 0 && errno != ENOENT) return false;
    unlink((m_path + ".lock").c_str());
  }
  // The folder of the registry key goes with its last profile; the configuration folder stays.
  if (folder != ConfigHome()) rmdir(folder.c_str());
  return true;
}

std::string ConfigHome() {
  const char* configHome = std::getenv("XDG_CONFIG_HOME");
  if (configHome != nullptr && configHome[0] == '/') return configHome;
  const char* home = std::getenv("HOME");
  if (home != nullptr && home[0] != '\0') return std::string(home) + "/.config";
  struct passwd entry;
  struct passwd* found = nullptr;
  char buffer[4096];
  if (getpwuid_r(getuid(), &entry, buffer, sizeof buffer, &found) == 0 && found != nullptr &&
      found->pw_dir != nullptr && found->pw_dir[0] != '\0') {
    return std::string(found->pw_dir) + "/.config";
  }
  return {};
}

ProfileFile CurrentProfile() { return ProfileFile(GetProfilePath()); }

}  // namespace velmora::profile

void SetRegistryKey(std::string_view registryKey) { velmora::profile::g_registryKey = registryKey; }

std::string GetProfilePath() {
  const std::string home = velmora::profile::ConfigHome();
  if (home.empty()) return {};
  std::string path = home + "/";
  if (!velmora::profile::g_registryKey.empty()) path += velmora::profile::g_registryKey + "/";
  path += velmora::res::LoadString(AFX_IDS_APP_TITLE);
  return path + ".conf";
}
