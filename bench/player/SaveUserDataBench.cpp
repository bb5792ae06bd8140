// Saving the records of a player with a long history, as the game does at safe points, at pause
// and at quit: what the game thread pays (writing the four texts and handing them to the store's
// writer), and the whole durable cost (until the commit is on the disk). Levels the game has not
// opened for changing since the load are copied from the last save's text.
#include "engine/core/Log.h"
#include "engine/storage/KeyValueStore.h"
#include "player/KeyValueRecordStore.h"
#include "player/RecordJson.h"
#include "player/UserData.h"

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>

namespace
{
namespace fs = std::filesystem;

// A fully painted level: 64 ground tiles, 24 and 16 scene tiles, a few colour numbers each.
MapRecord PaintedLevel(const std::string& name)
{
    MapRecord level;
    level.levelName = name;
    level.groundFinished = level.scene1Finished = level.isFinish = level.isPaintedOneGrid = true;
    const std::pair<const char*, int> layers[] = {
        {MapRecord::Key_Tile1, 64}, {MapRecord::Key_Tile2, 24}, {MapRecord::Key_Tile3, 16}};
    for (const auto& [layer, tiles] : layers)
        for (int i = 0; i < tiles; ++i)
        {
            std::string number = std::to_string(i % 6 + 1);
            level.checkColDict[layer][number].push_back(
                {std::to_string(i % 8) + "," + std::to_string(i / 8), true});
            level.numberFinishedDict[layer].Set(number, true);
        }
    return level;
}

void FillHistory(UserData& data, int levels)
{
    for (int i = 0; i < levels; ++i)
    {
        std::string name = std::to_string(i / 16 + 1) + "-" + std::to_string(i % 16 + 1);
        data.GetMapRecord().m_MapRecord.Set(name, PaintedLevel(name));
        data.GetEconomyReocrd().SetStarPoint_SmallMap(name, 3);
    }
}

struct StoreDir
{
    StoreDir() : path(fs::temp_directory_path() / ("bench-records-" + std::to_string(::getpid())))
    {
        fs::remove_all(path);
    }
    ~StoreDir() { fs::remove_all(path); }
    fs::path path;
};

// A returning player with that many level records on the disk, loaded as the game loads them at
// start, painting level 1-1.
struct SavedPlayer
{
    explicit SavedPlayer(int levels) : store(dir.path), records(store), data(records, 30)
    {
        Log::SetFilter(LogLevel::Error);
        {
            UserData earlier(records, 30);
            earlier.LoadUserData();
            FillHistory(earlier, levels);
            earlier.SaveUserData();
            store.Flush();
        }
        data.LoadUserData();
        playing = data.GetMapRecord().GetLevelRecord("1-1");
    }
    // One more tile of the level painted, or unpainted again, so that every save has a change.
    void Paint()
    {
        if (!playing)
            return;
        TileRecord& tile = (*playing->GetCheckColDict(MapRecord::Key_Tile1))["1"].front();
        tile.isCol = !tile.isCol;
    }
    StoreDir dir;
    KeyValueStore store;
    KeyValueRecordStore records;
    UserData data;
    MapRecord* playing = nullptr;
};

// Argument: the number of level records. The writer commits in the background meanwhile, as it
// does while the game plays on.
void BM_SaveUserData(benchmark::State& state)
{
    SavedPlayer player(static_cast<int>(state.range(0)));
    for (auto _ : state)
    {
        player.Paint();
        benchmark::DoNotOptimize(player.data.SaveUserData());
    }
    state.counters["bytes"] = double(player.store.GetText(UserData::UserMapRecord_Key).size());
}
BENCHMARK(BM_SaveUserData)->Arg(0)->Arg(100)->Arg(500)->Unit(benchmark::kMillisecond);

// The same save when every level was opened for changing in this run (a history made without a
// load): each is written afresh, as every save was before unchanged levels were copied.
void BM_SaveUserDataEveryLevelChanged(benchmark::State& state)
{
    SavedPlayer player(static_cast<int>(state.range(0)));
    for (auto& [name, level] : player.data.GetMapRecord().m_MapRecord)
        level.isPaintedOneGrid = true;
    for (auto _ : state)
    {
        player.Paint();
        benchmark::DoNotOptimize(player.data.SaveUserData());
    }
}
BENCHMARK(BM_SaveUserDataEveryLevelChanged)->Arg(500)->Unit(benchmark::kMillisecond);

// The same save waited for until it is on the disk, as at pause and quit. With no level records
// what is left is the commit and its sync.
void BM_SaveAndFlushUserData(benchmark::State& state)
{
    SavedPlayer player(static_cast<int>(state.range(0)));
    for (auto _ : state)
    {
        player.Paint();
        player.data.SaveUserData();
        benchmark::DoNotOptimize(player.store.Flush());
    }
}
BENCHMARK(BM_SaveAndFlushUserData)->Arg(0)->Arg(100)->Arg(500)->Unit(benchmark::kMillisecond);

// The texts alone, the game thread's main share of a save.
void BM_WriteRecordTexts_500Levels(benchmark::State& state)
{
    KeyValueStore memory;
    KeyValueRecordStore records(memory);
    UserData data(records, 30);
    FillHistory(data, 500);
    for (auto _ : state)
        benchmark::DoNotOptimize(RecordJson::Write(data.GetMapRecord()));
}
BENCHMARK(BM_WriteRecordTexts_500Levels)->Unit(benchmark::kMillisecond);

void BM_LoadUserData_500Levels(benchmark::State& state)
{
    Log::SetFilter(LogLevel::Error);
    KeyValueStore memory;
    KeyValueRecordStore records(memory);
    UserData source(records, 30);
    FillHistory(source, 500);
    source.SaveUserData();
    for (auto _ : state)
    {
        UserData data(records, 30);
        data.LoadUserData();
        benchmark::DoNotOptimize(data.GetMapRecord().m_MapRecord.Size());
    }
}
BENCHMARK(BM_LoadUserData_500Levels)->Unit(benchmark::kMillisecond);
} // namespace
