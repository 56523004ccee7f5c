// Opening and saving Freedoom's largest level, E1M5, each measured against
// the plainest way of moving the same bytes: a raw read of the regions the
// open reads, and for the save both one write of the saved file's bytes with
// a sync and the plainest durable replacement of a file with them.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <map>
#include <string>
#include <unistd.h>
#include <utility>
#include <vector>

#include "editor/editor.h"
#include "support/fixture.h"
#include "support/wadimage.h"
#include "wad/wad.h"

namespace {

const char *const LEVEL = "E1M5";

// The byte ranges an opening reads: header, directory, the level's ten
// lumps, TEXTURE1, TEXTURE2 and PNAMES.
std::vector<std::pair<long, long>> regions;
long regionbytes = 0;

bool findregions()
{
    WadImage wad(read_file(KAZ_FREEDOOM));
    if (wad.dir.empty())
        return false;
    int32_t n = wad.dir.size();
    regions = {{0, 12}, {le32(&wad.bytes[8]), 16L * n}};
    for (int32_t i = 0; i < n; i++) {
        const std::string &name = wad.dir[i].name;
        if (name == LEVEL)
            for (int k = 1; k <= 10 && i + k < n; k++)
                regions.push_back({wad.dir[i + k].offset, wad.dir[i + k].size});
        if (name == "TEXTURE1" || name == "TEXTURE2" || name == "PNAMES")
            regions.push_back({wad.dir[i].offset, wad.dir[i].size});
    }
    for (auto &r : regions)
        regionbytes += r.second;
    return regions.size() == 2 + 10 + 3;
}

void BM_OpenLevel(benchmark::State &state)
{
    for (auto _ : state) {
        if (!loadlevel(KAZ_FREEDOOM, LEVEL))
            state.SkipWithError("E1M5 did not open");
        unloadlevel();
    }
    state.SetBytesProcessed(state.iterations() * regionbytes);
}

// The same regions read into blocks allocated for them, as any loader must:
// fresh memory costs its page faults on both sides.
void BM_RawRead(benchmark::State &state)
{
    std::vector<void *> blocks(regions.size());
    for (auto _ : state) {
        FILE *f = fopen(KAZ_FREEDOOM, "rb");
        for (size_t i = 0; i < regions.size(); i++) {
            blocks[i] = malloc(regions[i].second);
            fseek(f, regions[i].first, SEEK_SET);
            benchmark::DoNotOptimize(fread(blocks[i], 1, regions[i].second, f));
        }
        fclose(f);
        for (void *b : blocks)
            free(b);
    }
    state.SetBytesProcessed(state.iterations() * regionbytes);
}

// The floor: the same regions into one buffer that stays mapped.
void BM_RawReadWarm(benchmark::State &state)
{
    std::vector<unsigned char> buffer(regionbytes);
    for (auto _ : state) {
        FILE *f = fopen(KAZ_FREEDOOM, "rb");
        unsigned char *at = buffer.data();
        for (auto &r : regions) {
            fseek(f, r.first, SEEK_SET);
            at += fread(at, 1, r.second, f);
        }
        fclose(f);
        benchmark::DoNotOptimize(buffer.data());
    }
    state.SetBytesProcessed(state.iterations() * regionbytes);
}

void BM_SaveLevel(benchmark::State &state)
{
    if (!loadlevel(KAZ_FREEDOOM, LEVEL))
        state.SkipWithError("E1M5 did not open");
    for (auto _ : state)
        if (!savepwad(LEVEL))
            state.SkipWithError("the save failed");
    unloadlevel();
}

// The bytes a save of E1M5 writes, made here so that each baseline stands
// on its own in whatever order the benchmarks run.
std::vector<unsigned char> savedbytes()
{
    int saved = loadlevel(KAZ_FREEDOOM, LEVEL) && savepwad(LEVEL);
    unloadlevel();
    return saved ? read_file("KAZ_E1M5.WAD") : std::vector<unsigned char>();
}

void writesynced(const char *path, const std::vector<unsigned char> &bytes)
{
    FILE *f = fopen(path, "wb");
    fwrite(bytes.data(), 1, bytes.size(), f);
    fflush(f);
    fsync(fileno(f));
    fclose(f);
}

void BM_RawWrite(benchmark::State &state)
{
    std::vector<unsigned char> bytes = savedbytes();
    if (bytes.empty())
        state.SkipWithError("no saved E1M5 to copy");
    for (auto _ : state)
        writesynced("RAW.WAD", bytes);
    state.SetBytesProcessed(state.iterations() * bytes.size());
}

// The plainest replacement that survives a power cut: the same bytes into a
// temporary file, synced, renamed over the old file, and the folder synced
// so that the new name is on the disk too.
void BM_DurableReplace(benchmark::State &state)
{
    std::vector<unsigned char> bytes = savedbytes();
    if (bytes.empty())
        state.SkipWithError("no saved E1M5 to copy");
    for (auto _ : state) {
        writesynced("REPLACE.TMP", bytes);
        rename("REPLACE.TMP", "REPLACE.WAD");
        int folder = open(".", O_RDONLY | O_DIRECTORY);
        fsync(folder);
        close(folder);
    }
    state.SetBytesProcessed(state.iterations() * bytes.size());
}

BENCHMARK(BM_OpenLevel)->Unit(benchmark::kMicrosecond)->UseRealTime()->Repetitions(5);
BENCHMARK(BM_RawRead)->Unit(benchmark::kMicrosecond)->UseRealTime()->Repetitions(5);
BENCHMARK(BM_RawReadWarm)->Unit(benchmark::kMicrosecond)->UseRealTime()->Repetitions(5);
BENCHMARK(BM_SaveLevel)->Unit(benchmark::kMicrosecond)->UseRealTime()->Repetitions(5);
BENCHMARK(BM_RawWrite)->Unit(benchmark::kMicrosecond)->UseRealTime()->Repetitions(5);
BENCHMARK(BM_DurableReplace)->Unit(benchmark::kMicrosecond)->UseRealTime()->Repetitions(5);

// The console report, keeping each benchmark's time for the ratios.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    std::map<std::string, double> times;
    void ReportRuns(const std::vector<Run> &runs) override
    {
        // The median of the repetitions: syncs and a busy machine make
        // single runs swing widely.
        for (const Run &run : runs)
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median")
                times[run.run_name.function_name] = run.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }
};

void ratio(RatioReporter &r, const char *what, const char *ours, const char *raw,
           const char *target)
{
    if (r.times.count(ours) && r.times.count(raw) && r.times[raw] > 0)
        printf("%s: %.2fx the raw I/O%s\n", what, r.times[ours] / r.times[raw], target);
}

} // namespace

int main(int argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    if (!findregions()) {
        fprintf(stderr, "Freedoom's E1M5 not found at %s\n", KAZ_FREEDOOM);
        return 1;
    }
    // Saves land in a scratch folder, which also keeps any PWAD of E1M5 in
    // the current directory out of the opening.
    ScratchDir scratch(false);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    ratio(reporter, "open E1M5", "BM_OpenLevel", "BM_RawRead", " (target <= 2x)");
    ratio(reporter, "open E1M5 against a warm buffer", "BM_OpenLevel", "BM_RawReadWarm",
          " (target <= 2x)");
    // One write and sync cannot make a new name lasting; the save is held to
    // the plainest replacement that can.
    ratio(reporter, "save E1M5 against one write and sync", "BM_SaveLevel", "BM_RawWrite", "");
    ratio(reporter, "save E1M5 against a durable replace", "BM_SaveLevel", "BM_DurableReplace",
          " (target <= 2x)");
    benchmark::Shutdown();
    return 0;
}
