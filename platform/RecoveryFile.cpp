#include "platform/RecoveryFile.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <utility>

#include "platform/FileSystem.h"
#include "platform/NativePath.h"

namespace velmora::recovery {
namespace {

constexpr std::string_view kLockExtension = ".lock";
constexpr std::string_view kRecoveryExtension = ".recovery";
constexpr std::string_view kRecordExtension = ".saving";
// A record names two paths.
constexpr std::size_t kLargestRecord = 64 * 1024;
// A page of the largest size as UTF-8, every byte a character of its own: four bytes each.
constexpr std::size_t kLargestRecoveryFile = 5 * kMaxPageBytes + 4096;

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

// Whether the slot `id` holds anything to offer at a later start.
bool SlotHoldsAnything(const PrivateFolder& folder, std::string_view id) {
  return folder.Holds(Named(id, kRecoveryExtension)) || folder.Holds(Named(id, kRecordExtension));
}

// Lets go of the slot's lock, and removes its lock file when nothing is left in the slot.
void LetGoOfSlot(const PrivateFolder& folder, std::optional<FileLock>& lock, std::string_view id) {
  if (lock && !SlotHoldsAnything(folder, id)) lock->RemoveAndRelease();
  lock.reset();
}

// Takes the lock of the slot `id` of an instance that no longer runs into `lock` (none when the
// lock file is missing); false when its instance still runs, or the lock file is not ours.
bool TakeAbandonedSlot(const PrivateFolder& folder, std::string_view id, std::optional<FileLock>& lock) {
  const std::string lockName = Named(id, kLockExtension);
  lock = folder.TryLock(lockName);
  return lock || !folder.Holds(lockName);
}

// Whether `copy` is named as the hidden file beside `page` that a save of it writes first
// (".<name>.<random>.tmp"): a record naming any other file is none that a save wrote.
bool IsHiddenCopyOf(const std::string& copy, const std::string& page) {
  const std::string name = NameOfPath(copy);
  return FolderOfPath(copy) == FolderOfPath(page) && name.starts_with("." + NameOfPath(page).substr(0, 100) + ".") &&
         name.ends_with(".tmp");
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

void RecoverySlot::Begin(const std::string& page, const std::string& copy) {
  if (!m_id.empty()) m_folder.WriteWhole(Named(m_id, kRecordExtension), FormatSaveInPlaceRecord({page, copy}));
}

void RecoverySlot::End() {
  if (!m_id.empty()) m_folder.RemoveOwnFile(Named(m_id, kRecordExtension));
}

void RecoverySlot::Release() { LetGoOfSlot(m_folder, m_lock, m_id); }

std::vector<AbandonedRecovery> AbandonedRecovery::Find(const PrivateFolder& folder) {
  std::vector<AbandonedRecovery> found;
  if (!folder.IsOpen()) return found;
  for (const std::string& name : folder.Names()) {
    if (const std::string_view id = IdOf(name, kLockExtension); !id.empty()) {
      if (SlotHoldsAnything(folder, id)) continue;
      // A slot of an instance that ended with nothing to recover.
      if (std::optional<FileLock> lock = folder.TryLock(name)) {
        RemoveTemporariesOf(folder, Named(id, kRecoveryExtension));
        RemoveTemporariesOf(folder, Named(id, kRecordExtension));
        lock->RemoveAndRelease();
      }
      continue;
    }
    const std::string_view id = IdOf(name, kRecoveryExtension);
    if (id.empty() || !folder.HoldsOwnFile(name)) continue;
    std::optional<FileLock> lock;
    if (!TakeAbandonedSlot(folder, id, lock)) continue;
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
  LetGoOfSlot(m_folder, m_lock, IdOf(m_name, kRecoveryExtension));
}

std::vector<UnfinishedSave> UnfinishedSave::Find(const PrivateFolder& folder) {
  std::vector<UnfinishedSave> found;
  for (const std::string& name : folder.Names()) {
    const std::string id(IdOf(name, kRecordExtension));
    if (id.empty() || !folder.HoldsOwnFile(name)) continue;
    std::optional<FileLock> lock;
    if (!TakeAbandonedSlot(folder, id, lock)) continue;
    const PageReadResult read = folder.ReadOwnFile(name, kLargestRecord);
    std::optional<SaveInPlaceRecord> record =
        read.error == FileError::None ? ParseSaveInPlaceRecord(read.bytes) : std::nullopt;
    if (!record || !IsHiddenCopyOf(record->copyPath, record->pagePath)) continue;
    PageReadResult copy = ReadOwnFileBytes(record->copyPath, kMaxPageBytes);
    const bool copyGone = copy.error == FileError::NotFound;
    if (copy.error != FileError::None && !copyGone) continue;
    UnfinishedSave save(folder, std::move(lock), id, std::move(*record), std::move(copy.bytes), folder.WrittenAt(name));
    const PageReadResult page = ReadFileBytes(save.PagePath(), kMaxPageBytes);
    if (copyGone || (page.error == FileError::None && page.bytes == save.NewText())) {
      save.Discard();
      continue;
    }
    found.push_back(std::move(save));
  }
  std::stable_sort(found.begin(), found.end(),
                   [](const UnfinishedSave& a, const UnfinishedSave& b) { return a.m_writtenAt > b.m_writtenAt; });
  return found;
}

SaveResult UnfinishedSave::Complete(InPlaceSaveJournal* journal) {
  // The save wrote into the file itself, never through a link: a link in its place now was put
  // there since, and what it leads to is no file of this save.
  std::error_code error;
  if (std::filesystem::is_symlink(PathOfBytes(m_record.pagePath), error)) return {FileError::AccessDenied, {}};
  SaveResult saved = SaveFile(m_record.pagePath, m_newText, 0666, journal);
  if (saved.error == FileError::None) Discard();
  return saved;
}

void UnfinishedSave::Discard() {
  RemoveOwnFile(m_record.copyPath);
  m_folder.RemoveOwnFile(Named(m_id, kRecordExtension));
  RemoveTemporariesOf(m_folder, Named(m_id, kRecordExtension));
  LetGoOfSlot(m_folder, m_lock, m_id);
}

}  // namespace velmora::recovery
