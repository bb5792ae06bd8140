// Saving the player's records: 500 texts of about 300 bytes, set and handed over with Save() (what
// the game thread pays), and waited for with Flush() (the durable cost), against the floor of
// writing the same bytes to a file and syncing it.
#include "engine/core/Log.h"
#include "engine/storage/KeyValueStore.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace
{
constexpr int kValues = 500;
constexpr size_t kValueBytes = 300;

struct Scratch
{
    Scratch()
    {
        char pattern[] = "/tmp/bench-storage-XXXXXX";
        dir = mkdtemp(pattern);
        for (int i = 0; i < kValues; ++i)
            keys.push_back("record_" + std::to_string(i));
    }
    ~Scratch() { fs::remove_all(dir); }

    // A record-like JSON text that changes every round, so each Save() has real work.
    std::string Value(int i, int64_t round) const
    {
        std::string text =
            R"({"levelName":")" + std::to_string(i) + "-" + std::to_string(round) + R"(","isFinish":)";
        text += (round % 2) ? "true" : "false";
        text += R"(,"checkColDict":{"One":{"3":[)";
        while (text.size() < kValueBytes - 8)
            text += R"({"pos":"1,2","isCol":true},)";
        text += "]}}}";
        return text;
    }

    fs::path dir;
    std::vector<std::string> keys;
};

void SetAll(KeyValueStore& store, const Scratch& s, int64_t round)
{
    for (int i = 0; i < kValues; ++i)
        store.SetText(s.keys[static_cast<size_t>(i)], s.Value(i, round));
}

void BM_SetAndSave500Texts(benchmark::State& state)
{
    Log::SetFilter(LogLevel::Error);
    Scratch s;
    KeyValueStore store(s.dir);
    int64_t round = 0;
    for (auto _ : state)
    {
        SetAll(store, s, ++round);
        benchmark::DoNotOptimize(store.Save());
    }
    state.SetBytesProcessed(state.iterations() * kValues * static_cast<int64_t>(kValueBytes));
}
BENCHMARK(BM_SetAndSave500Texts)->Unit(benchmark::kMillisecond);

void BM_SetSaveAndFlush500Texts(benchmark::State& state)
{
    Log::SetFilter(LogLevel::Error);
    Scratch s;
    KeyValueStore store(s.dir);
    int64_t round = 0;
    for (auto _ : state)
    {
        SetAll(store, s, ++round);
        store.Save();
        benchmark::DoNotOptimize(store.Flush());
    }
    state.SetBytesProcessed(state.iterations() * kValues * static_cast<int64_t>(kValueBytes));
}
BENCHMARK(BM_SetSaveAndFlush500Texts)->Unit(benchmark::kMillisecond);

// Setting alone, in memory: the part of the cost that is not handing over.
void BM_Set500TextsWithoutSave(benchmark::State& state)
{
    Log::SetFilter(LogLevel::Error);
    Scratch s;
    KeyValueStore store(s.dir);
    int64_t round = 0;
    for (auto _ : state)
        SetAll(store, s, ++round);
    state.SetBytesProcessed(state.iterations() * kValues * static_cast<int64_t>(kValueBytes));
}
BENCHMARK(BM_Set500TextsWithoutSave)->Unit(benchmark::kMillisecond);

// The floor: the same bytes written to one file and synced.
void BM_WriteAndSyncSameBytes(benchmark::State& state)
{
    Scratch s;
    fs::path file = s.dir / "plain.bin";
    int64_t round = 0;
    for (auto _ : state)
    {
        ++round;
        std::string all;
        for (int i = 0; i < kValues; ++i)
            all += s.Value(i, round);
        int fd = open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        benchmark::DoNotOptimize(write(fd, all.data(), all.size()));
        fsync(fd);
        close(fd);
    }
    state.SetBytesProcessed(state.iterations() * kValues * static_cast<int64_t>(kValueBytes));
}
BENCHMARK(BM_WriteAndSyncSameBytes)->Unit(benchmark::kMillisecond);
} // namespace
