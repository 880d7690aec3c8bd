/*
 * Makes names for temporary files in two ways. MakeTempFileName tries numbered names in a folder,
 * from a varying start, until CreateNewFile makes one, so the file exists when its name is
 * returned. HiddenTemporaryName only composes a random name and leaves creating the file to the
 * caller.
 */
#include "platform/TempFileName.h"

#include <chrono>
#include <cstdio>
#include <random>

#include "platform/FileSystem.h"

namespace velmora {
namespace {

constexpr unsigned kLastNumber = 0xFFFF;

unsigned StartingNumber() {
  const auto ticks = static_cast<unsigned long long>(
      std::chrono::steady_clock::now().time_since_epoch().count());
  // Mixing in the process id makes processes that ask at the same moment likely to start at
  // different numbers.
  const unsigned mixed = static_cast<unsigned>((ticks ^ (ticks >> 16) ^ (ticks >> 32)) ^
                                               (CurrentProcessId() * 40503u));
  // Keeps the result within 1 to 0xFFFF: a remainder of 0 gives 1, and 0xFFFE gives 0xFFFF.
  return (mixed % kLastNumber) + 1;
}

}  // namespace

std::optional<std::string> MakeTempFileName(const std::string& directory, const std::string& prefix,
                                            FileError* failure) {
  return test_hooks::MakeTempFileNameFrom(directory, prefix, StartingNumber(), failure);
}

std::string HiddenTemporaryName(const std::string& name) {
  // One generator per thread, so concurrent calls need no lock.
  thread_local std::mt19937 random{std::random_device{}()};
  char suffix[16];
  std::snprintf(suffix, sizeof suffix, ".%08x.tmp", static_cast<unsigned>(random()));
  return "." + name + suffix;
}

namespace test_hooks {

std::optional<std::string> MakeTempFileNameFrom(const std::string& directory, const std::string& prefix,
                                                unsigned first, FileError* failure) {
  if (first == 0 || first > kLastNumber) first = 1;
  unsigned number = first;
  // With the wrap from 0xFFFF to 1 below, each number is tried once at most, whatever the start.
  for (unsigned tried = 0; tried < kLastNumber; ++tried) {
    char name[16];
    std::snprintf(name, sizeof name, "%X.TMP", number);
    std::string path = JoinPath(directory, prefix + name);
    const NewFileResult created = CreateNewFile(path);
    if (created.outcome == NewFileOutcome::Created) return path;
    // Only a name in use is worth another try; anything else means the folder cannot be written.
    if (created.outcome == NewFileOutcome::Failed) {
      if (failure) *failure = created.error;
      return std::nullopt;
    }
    number = number == kLastNumber ? 1 : number + 1;
  }
  if (failure) *failure = FileError::Generic;
  return std::nullopt;
}

}  // namespace test_hooks

}  // namespace velmora
