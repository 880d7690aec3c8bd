// What keeping the unsaved page costs at a preview tick after a change: the recovery file of a
// page of the largest size written whole (formatted, written, flushed, renamed into place), in
// the system's temporary folder; and a start that looks through a folder of recovery files.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "platform/PageFile.h"
#include "platform/RecoveryFile.h"

namespace {

using velmora::recovery::RecoveredPage;

class Folder {
 public:
  Folder() {
    char pattern[] = "/tmp/velmora-bench-XXXXXX";
    m_path = mkdtemp(pattern);
  }
  ~Folder() { std::filesystem::remove_all(m_path); }
  const std::string& Path() const { return m_path; }

 private:
  std::string m_path;
};

RecoveredPage LargestPage() {
  return {"/home/user/site/index.jsp", velmora::FileStamp{}, std::string(velmora::kMaxPageBytes, 'a'), ""};
}

void BM_WriteRecoveryFileOfTheLargestPage(benchmark::State& state) {
  Folder folder;
  std::optional<velmora::recovery::RecoverySlot> slot = velmora::recovery::RecoverySlot::Create(velmora::PrivateFolder::Open(folder.Path()));
  const RecoveredPage page = LargestPage();
  for (auto _ : state) benchmark::DoNotOptimize(slot->Write(page));
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(page.bytes.size()));
}
BENCHMARK(BM_WriteRecoveryFileOfTheLargestPage)->Unit(benchmark::kMillisecond);

void BM_FormatRecoveryFileOfTheLargestPage(benchmark::State& state) {
  const RecoveredPage page = LargestPage();
  for (auto _ : state) benchmark::DoNotOptimize(velmora::recovery::FormatRecoveryFile(page));
}
BENCHMARK(BM_FormatRecoveryFileOfTheLargestPage)->Unit(benchmark::kMillisecond);

// A start with nothing to offer: the folder holds only the slots of ten running instances.
void BM_FindAbandonedAmongTenLiveSlots(benchmark::State& state) {
  Folder folder;
  std::vector<velmora::recovery::RecoverySlot> live;
  for (int i = 0; i < 10; ++i) {
    live.push_back(std::move(*velmora::recovery::RecoverySlot::Create(velmora::PrivateFolder::Open(folder.Path()))));
    live.back().Write({"/p.jsp", std::nullopt, "page", ""});
  }
  const velmora::PrivateFolder opened = velmora::PrivateFolder::Open(folder.Path());
  for (auto _ : state) benchmark::DoNotOptimize(velmora::recovery::AbandonedRecovery::Find(opened));
}
BENCHMARK(BM_FindAbandonedAmongTenLiveSlots)->Unit(benchmark::kMicrosecond);

}  // namespace
