// The cost of one preference write as the game makes it: SetInt on a store that holds
// about 40 keys, in a temporary folder on the machine's disk (temp file, fsync, rename,
// folder fsync). Memory-only writes are measured beside it for comparison.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "engine/core/log.h"
#include "engine/core/trace.h"
#include "engine/platform/prefs.h"

namespace {

class TempFolder {
 public:
  TempFolder() {
    std::string tmpl = (std::filesystem::temp_directory_path() / "rt-prefs-bench-XXXXXX").string();
    if (!mkdtemp(tmpl.data())) std::abort();
    path_ = tmpl;
  }
  ~TempFolder() { std::filesystem::remove_all(path_); }
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

void fill(eng::Prefs& p) {
  // Roughly the keys a player has after a few sessions: unlocks, hints and switches.
  for (int i = 0; i < 36; ++i) p.SetInt("Sounds" + std::to_string(i), 1);
  p.SetInt("Volume", 1);
  p.SetInt("Music", 1);
  p.SetInt("vibration", 1);
  p.SetString("lastScene", "VehicleSelection");
}

void writeOne(benchmark::State& state, const std::string& dir) {
  eng::Log log;
  log.setQuiet(true);
  eng::Trace trace;
  eng::Prefs prefs(dir, log, trace);
  fill(prefs);
  int v = 0;
  for (auto _ : state) {
    prefs.SetInt("HouseComplete", ++v & 1);  // a changed value each time, so each write goes to disk
  }
  if (log.errorCount() != 0 || prefs.unsaved()) state.SkipWithError("a write failed");
  state.counters["keys"] = static_cast<double>(prefs.values().size());
}

void BM_PrefsSetIntOnDisk(benchmark::State& state) {
  TempFolder dir;
  writeOne(state, dir.path());
}
// Wall time: the cost is waiting for the disk, not the CPU.
BENCHMARK(BM_PrefsSetIntOnDisk)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_PrefsSetIntInMemory(benchmark::State& state) { writeOne(state, ""); }
BENCHMARK(BM_PrefsSetIntInMemory)->Unit(benchmark::kMicrosecond);

}  // namespace
