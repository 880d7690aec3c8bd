#include "platform/RecoveryFile.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <utility>

#include "platform/FileSystem.h"

namespace velmora::recovery {
namespace {

constexpr std::string_view kLockExtension = ".lock";
constexpr std::string_view kRecoveryExtension = ".recovery";
// A page of the largest size as UTF-8, every byte a character of its own: four bytes each.
constexpr std::size_t kLargestRecoveryFile = 5 * kMaxPageBytes + 4096;

std::string WithSlash(const std::string& directory) {
  return directory.empty() || directory.back() == '/' ? directory : directory + "/";
}

std::string Named(std::string_view id, std::string_view extension) { return std::string(id) + std::string(extension); }

// The id of a slot's file `name` with `extension`; empty for any other name.
std::string_view IdOf(std::string_view name, std::string_view extension) {
  if (name.starts_with('.') || !name.ends_with(extension) || name.size() == extension.size()) return {};
  return name.substr(0, name.size() - extension.size());
}

// Hidden files of an interrupted write of `name` (".<name>.<random>.tmp").
void RemoveTemporariesOf(const PrivateFolder& folder, const std::string& name) {
  const std::string prefix = "." + name + ".";
  for (const std::string& other : folder.Names())
    if (other.starts_with(prefix) && other.ends_with(".tmp")) folder.RemoveOwnFile(other);
}

std::string NewSlotId() {
  static std::mt19937_64 random{std::random_device{}()};
  char id[32];
  std::snprintf(id, sizeof id, "%016llx", static_cast<unsigned long long>(random()));
  return id;
}

}  // namespace

std::string RecoveryDirectory() { return ProgramStateFolder(); }

std::optional<RecoverySlot> RecoverySlot::Create(const PrivateFolder& folder) {
  if (!folder.IsOpen()) return std::nullopt;
  for (int attempt = 0; attempt < 100; ++attempt) {
    const std::string id = NewSlotId();
    const NewFile made = folder.CreateNew(Named(id, kLockExtension));
    if (made == NewFile::NameTaken) continue;
    if (made == NewFile::Failed) return std::nullopt;
    // A start that cleans up may take an unlocked lock file in the moment before it is
    // locked here; then another name.
    if (std::optional<FileLock> lock = folder.TryLock(Named(id, kLockExtension)))
      return RecoverySlot(folder, std::move(*lock), id);
  }
  return std::nullopt;
}

RecoverySlot::RecoverySlot(RecoverySlot&& other) noexcept
    : m_folder(other.m_folder), m_lock(std::exchange(other.m_lock, std::nullopt)), m_id(std::exchange(other.m_id, {})) {}

FileError RecoverySlot::Write(const RecoveredPage& page) {
  return m_folder.WriteWhole(Named(m_id, kRecoveryExtension), FormatRecoveryFile(page));
}

void RecoverySlot::RemoveFile() {
  if (!m_id.empty()) m_folder.RemoveOwnFile(Named(m_id, kRecoveryExtension));
}

RecoverySlot& RecoverySlot::operator=(RecoverySlot&& other) noexcept {
  if (this != &other) {
    Release();
    m_folder = other.m_folder;
    m_lock = std::exchange(other.m_lock, std::nullopt);
    m_id = std::exchange(other.m_id, {});
  }
  return *this;
}

RecoverySlot::~RecoverySlot() { Release(); }

void RecoverySlot::Release() {
  if (m_lock && !m_folder.Holds(Named(m_id, kRecoveryExtension))) m_lock->RemoveAndRelease();
  m_lock.reset();
}

std::vector<AbandonedRecovery> AbandonedRecovery::Find(const PrivateFolder& folder) {
  std::vector<AbandonedRecovery> found;
  if (!folder.IsOpen()) return found;
  for (const std::string& name : folder.Names()) {
    if (const std::string_view id = IdOf(name, kLockExtension); !id.empty()) {
      if (folder.Holds(Named(id, kRecoveryExtension))) continue;
      // A slot of an instance that ended with nothing to recover.
      if (std::optional<FileLock> lock = folder.TryLock(name)) {
        RemoveTemporariesOf(folder, Named(id, kRecoveryExtension));
        lock->RemoveAndRelease();
      }
      continue;
    }
    const std::string_view id = IdOf(name, kRecoveryExtension);
    if (id.empty() || !folder.HoldsOwnFile(name)) continue;
    const std::string lockName = Named(id, kLockExtension);
    std::optional<FileLock> lock = folder.TryLock(lockName);
    if (!lock && folder.Holds(lockName)) continue;  // its instance runs, or the lock is not ours
    const PageReadResult read = folder.ReadOwnFile(name, kLargestRecoveryFile);
    if (read.error != FileError::None) continue;
    std::optional<RecoveredPage> page = ParseRecoveryFile(read.bytes);
    if (!page) continue;
    found.push_back(AbandonedRecovery(folder, std::move(lock), name, std::move(*page), folder.WrittenAt(name)));
  }
  std::stable_sort(found.begin(), found.end(),
                   [](const AbandonedRecovery& a, const AbandonedRecovery& b) { return a.m_writtenAt > b.m_writtenAt; });
  return found;
}

void AbandonedRecovery::Discard() {
  m_folder.RemoveOwnFile(m_name);
  RemoveTemporariesOf(m_folder, m_name);
  if (m_lock) m_lock->RemoveAndRelease();
  m_lock.reset();
}

}  // namespace velmora::recovery
