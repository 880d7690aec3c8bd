#include "platform/RecoveryFile.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <random>
#include <utility>

#include "platform/FileSystem.h"
#include "platform/FolderNames.h"

namespace velmora::recovery {
namespace {

constexpr std::string_view kFirstLine = "Velmora recovery file 1\n";
constexpr std::string_view kLockExtension = ".lock";
constexpr std::string_view kRecoveryExtension = ".recovery";
// A page of the largest size as UTF-8, every byte a character of its own: four bytes each.
constexpr std::size_t kLargestRecoveryFile = 5 * kMaxPageBytes + 4096;

void AppendField(std::string& out, std::string_view name, std::string_view bytes) {
  out += name;
  out += ' ';
  out += std::to_string(bytes.size());
  out += '\n';
  out += bytes;
}

// Reads one line "name value value ..." at `at`; false when there is none.
class Reader {
 public:
  explicit Reader(std::string_view content) : m_rest(content) {}

  bool Line(std::string_view& line) {
    const std::size_t end = m_rest.find('\n');
    if (end == std::string_view::npos) return false;
    line = m_rest.substr(0, end);
    m_rest.remove_prefix(end + 1);
    return true;
  }
  bool Bytes(std::size_t count, std::string& out) {
    if (m_rest.size() < count) return false;
    out.assign(m_rest.substr(0, count));
    m_rest.remove_prefix(count);
    return true;
  }
  bool AtEnd() const { return m_rest.empty(); }

 private:
  std::string_view m_rest;
};

// The numbers after the name of a line, separated by single spaces.
template <typename... T>
bool ParseNumbers(std::string_view text, T&... numbers) {
  bool ok = true;
  auto one = [&](auto& number) {
    if (!ok) return;
    if (text.empty() || text.front() != ' ') {
      ok = false;
      return;
    }
    text.remove_prefix(1);
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (error != std::errc() || end == text.data()) ok = false;
    text.remove_prefix(static_cast<std::size_t>(end - text.data()));
  };
  (one(numbers), ...);
  return ok && text.empty();
}

// Hidden files of an interrupted write of `recoveryPath` (".<name>.<random>.tmp").
void RemoveTemporariesOf(const std::string& directory, const std::string& recoveryName) {
  const std::string prefix = "." + recoveryName + ".";
  for (const std::string& name : NamesInFolder(directory))
    if (name.starts_with(prefix) && name.ends_with(".tmp")) RemoveFile(JoinPath(directory, name));
}

std::string NewSlotId() {
  static std::mt19937_64 random{std::random_device{}()};
  char id[32];
  std::snprintf(id, sizeof id, "%d-%016llx", static_cast<int>(CurrentProcessId()), static_cast<unsigned long long>(random()));
  return id;
}

}  // namespace

std::string RecoveryDirectory() { return ProgramStateFolder(); }

std::string FormatRecoveryFile(const RecoveredPage& page) {
  std::string out(kFirstLine);
  AppendField(out, "path", page.pagePath);
  out += '\n';
  if (page.stamp) {
    const FileStamp& s = *page.stamp;
    out += "stamp " + std::to_string(s.device) + " " + std::to_string(s.inode) + " " + std::to_string(s.size) + " " +
           std::to_string(s.modified.tv_sec) + " " + std::to_string(s.modified.tv_nsec) + "\n";
  }
  if (!page.text.empty()) {
    AppendField(out, "text", page.text);
    out += '\n';
  }
  AppendField(out, "page", page.bytes);
  return out;
}

std::optional<RecoveredPage> ParseRecoveryFile(std::string_view content) {
  if (!content.starts_with(kFirstLine)) return std::nullopt;
  Reader reader(content.substr(kFirstLine.size()));
  RecoveredPage page;
  std::string_view line;
  bool sawPath = false;
  while (reader.Line(line)) {
    const std::string_view name = line.substr(0, line.find(' '));
    const std::string_view values = line.substr(name.size());
    if (name == "stamp") {
      FileStamp stamp;
      long long seconds = 0;
      long nanoseconds = 0;
      if (!ParseNumbers(values, stamp.device, stamp.inode, stamp.size, seconds, nanoseconds)) return std::nullopt;
      stamp.modified.tv_sec = static_cast<std::time_t>(seconds);
      stamp.modified.tv_nsec = nanoseconds;
      page.stamp = stamp;
      continue;
    }
    std::size_t length = 0;
    if (!ParseNumbers(values, length)) return std::nullopt;
    std::string* field = name == "path" ? &page.pagePath : name == "text" ? &page.text : name == "page" ? &page.bytes : nullptr;
    if (!field || !reader.Bytes(length, *field)) return std::nullopt;
    if (name == "path") sawPath = true;
    if (name == "page") return sawPath && reader.AtEnd() ? std::optional(std::move(page)) : std::nullopt;
    // Every field but the last ends with its own line break.
    std::string lineBreak;
    if (!reader.Bytes(1, lineBreak) || lineBreak != "\n") return std::nullopt;
  }
  return std::nullopt;
}

std::optional<RecoverySlot> RecoverySlot::Create(const std::string& directory) {
  if (directory.empty()) return std::nullopt;
  MakeFolders(directory);
  for (int attempt = 0; attempt < 100; ++attempt) {
    const std::string id = NewSlotId();
    const std::string lockPath = JoinPath(directory, id + std::string(kLockExtension));
    const NewFileResult created = CreateNewFile(lockPath);
    if (created.outcome == NewFileOutcome::NameTaken) continue;
    if (created.outcome == NewFileOutcome::Failed) return std::nullopt;
    // A start that cleans up may take an unlocked lock file in the moment before it is
    // locked here; then another name.
    if (std::optional<FileLock> lock = FileLock::TryLock(lockPath))
      return RecoverySlot(std::move(*lock), JoinPath(directory, id + std::string(kRecoveryExtension)));
  }
  return std::nullopt;
}

RecoverySlot::RecoverySlot(RecoverySlot&& other) noexcept
    : m_lock(std::exchange(other.m_lock, std::nullopt)), m_filePath(std::exchange(other.m_filePath, {})) {}

FileError RecoverySlot::Write(const RecoveredPage& page) {
  return WriteFileAtomically(m_filePath, FormatRecoveryFile(page), 0600);
}

void RecoverySlot::RemoveFile() {
  if (!m_filePath.empty()) velmora::RemoveFile(m_filePath);
}

RecoverySlot& RecoverySlot::operator=(RecoverySlot&& other) noexcept {
  if (this != &other) {
    Release();
    m_lock = std::exchange(other.m_lock, std::nullopt);
    m_filePath = std::exchange(other.m_filePath, {});
  }
  return *this;
}

RecoverySlot::~RecoverySlot() { Release(); }

void RecoverySlot::Release() {
  if (m_lock && !PathExists(m_filePath)) m_lock->RemoveAndRelease();
  m_lock.reset();
}

std::vector<AbandonedRecovery> AbandonedRecovery::Find(const std::string& directory) {
  std::vector<AbandonedRecovery> found;
  if (directory.empty()) return found;
  const std::string folder = JoinPath(directory, "");
  const std::vector<std::string> names = NamesInFolder(directory);
  for (const std::string& name : names) {
    if (name.starts_with('.')) continue;
    if (name.ends_with(kLockExtension)) {
      const std::string id = name.substr(0, name.size() - kLockExtension.size());
      if (PathExists(folder + id + std::string(kRecoveryExtension))) continue;
      // A slot of an instance that ended with nothing to recover.
      if (std::optional<FileLock> lock = FileLock::TryLock(folder + name)) {
        RemoveTemporariesOf(directory, id + std::string(kRecoveryExtension));
        lock->RemoveAndRelease();
      }
      continue;
    }
    if (!name.ends_with(kRecoveryExtension)) continue;
    const std::string id = name.substr(0, name.size() - kRecoveryExtension.size());
    const std::string lockPath = folder + id + std::string(kLockExtension);
    std::optional<FileLock> lock = FileLock::TryLock(lockPath);
    if (!lock && PathExists(lockPath)) continue;  // its instance runs
    const PageReadResult read = ReadFileBytes(folder + name, kLargestRecoveryFile);
    if (read.error != FileError::None) continue;
    std::optional<RecoveredPage> page = ParseRecoveryFile(read.bytes);
    if (!page) continue;
    const std::time_t writtenAt = ModifiedTime(folder + name).value_or(0);
    found.push_back(AbandonedRecovery(std::move(lock), folder + name, std::move(*page), writtenAt));
  }
  std::stable_sort(found.begin(), found.end(),
                   [](const AbandonedRecovery& a, const AbandonedRecovery& b) { return a.m_writtenAt > b.m_writtenAt; });
  return found;
}

void AbandonedRecovery::Discard() {
  RemoveFile(m_filePath);
  RemoveTemporariesOf(FolderOfPath(m_filePath), NameOfPath(m_filePath));
  if (m_lock) m_lock->RemoveAndRelease();
  m_lock.reset();
}

}  // namespace velmora::recovery
