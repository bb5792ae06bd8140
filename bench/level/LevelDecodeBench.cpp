// Decoding the level packs at start-up: our decoder next to the raw LZ4 step and a generic
// msgpack unpack of the same bodies.
#include "level/codec/GTileFile.h"
#include "level/codec/JsonHelper.h"
#include "level/codec/LevelMapFile.h"
#include "level/codec/STileFile.h"

#include "engine/core/Log.h"

#include <benchmark/benchmark.h>
#include <lz4.h>
#include <msgpack.hpp>

#include <filesystem>
#ifdef __GLIBC__
#include <malloc.h>
#endif
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace
{
struct PackSet
{
    std::string source;
    std::vector<std::vector<std::uint8_t>> files;  // file images
    std::vector<std::vector<std::uint8_t>> bodies; // decompressed bodies
    std::size_t fileBytes = 0;
    std::size_t bodyBytes = 0;
};

// Sixteen levels with a full ground, both scene layers and decorations.
std::vector<std::uint8_t> SyntheticPack()
{
    auto pack = LevelMapFile::CreateLevelFile("1");
    for (int n = 1; n <= 16; ++n)
    {
        ISOMapFile& level = pack->CreateLevelData("1-" + std::to_string(n));
        for (int x = 0; x < 8; ++x)
        {
            for (int y = 0; y < 8; ++y)
            {
                std::string cell = std::to_string(x) + "," + std::to_string(y);
                level.GetMapTile("One").emplace(
                    cell, std::make_unique<GTileFile>((x * 3 + y + n) % 9 + 1,
                                                      "1_c" + std::to_string((x + y) % 12)));
                if ((x + y) % 3 == 0)
                    level.GetMapTile("Two").emplace(cell,
                                                    std::make_unique<STileFile>((x + n) % 9 + 1, "1x1"));
                if (x % 3 == 1 && y % 3 == 1)
                    level.GetMapTile("Three").emplace(cell,
                                                      std::make_unique<STileFile>((y + n) % 9 + 1, "2x2"));
            }
        }
        for (int i = 0; i < 12; ++i)
        {
            auto part = std::make_unique<ISOSceneFile>();
            part->name = "1_deco" + std::to_string(i);
            part->x = 0.25f * static_cast<float>(i) - 1.0f;
            part->y = 0.578125f * static_cast<float>(i % 5);
            part->linkTile = std::to_string(i % 8) + "," + std::to_string((i * 3) % 8);
            part->o = 10 + i;
            level.GetScenePart(i % 3 == 0 ? "Scene2" : "Scene1").push_back(std::move(part));
        }
    }
    return JsonHelper::ToMessagePack(pack.get());
}

std::vector<std::vector<std::uint8_t>> ShippedPacks(std::string& source)
{
    std::vector<std::vector<std::uint8_t>> files;
    for (std::string folder :
         {std::string(ISO_RESOURCES_DIR) + "/Data", std::string(ISO_SOURCE_DIR) + "/build/resources/Data"})
    {
        std::error_code error;
        if (!std::filesystem::is_directory(folder, error))
            continue;
        for (const auto& entry : std::filesystem::directory_iterator(folder))
        {
            if (!entry.is_regular_file())
                continue;
            std::ifstream in(entry.path(), std::ios::binary);
            files.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        }
        if (!files.empty())
        {
            source = folder;
            return files;
        }
    }
    return files;
}

const PackSet& Packs()
{
    static const PackSet set = []
    {
        Log::SetFilter(LogLevel::Error);
        PackSet s;
        s.files = ShippedPacks(s.source);
        if (s.files.empty())
        {
            s.source = "synthetic 16-level pack";
            s.files.push_back(SyntheticPack());
        }
        for (const auto& file : s.files)
        {
            std::vector<std::uint8_t> body;
            if (!Lz4Envelope::Unwrap(file, body))
                body = file;
            s.fileBytes += file.size();
            s.bodyBytes += body.size();
            s.bodies.push_back(std::move(body));
        }
        return s;
    }();
    return set;
}

void Describe(benchmark::State& state, const PackSet& set)
{
    state.SetLabel(set.source + ", " + std::to_string(set.files.size()) + " packs, " +
                   std::to_string(set.fileBytes) + " file bytes, " + std::to_string(set.bodyBytes) +
                   " body bytes");
}

// Decoded packs live for the whole run, so freeing them is no part of the cost: they are freed
// with the clock stopped, and the freed memory handed back, so that the next decode allocates
// from a heap like the one at start-up instead of one littered with thousands of freed tiles.
void FreeUntimed(benchmark::State& state, std::vector<std::unique_ptr<LevelMapFile>>& decoded)
{
    state.PauseTiming();
    decoded.clear();
#ifdef __GLIBC__
    malloc_trim(0);
#endif
    state.ResumeTiming();
}

// What start-up pays: file image to pack objects.
void BM_DecodePacks(benchmark::State& state)
{
    const PackSet& set = Packs();
    std::vector<std::unique_ptr<LevelMapFile>> decoded;
    for (auto _ : state)
    {
        for (const auto& file : set.files)
            decoded.push_back(JsonHelper::ToObjectByMessagePack<LevelMapFile>(file));
        FreeUntimed(state, decoded);
    }
    Describe(state, set);
}
BENCHMARK(BM_DecodePacks)->Unit(benchmark::kMicrosecond);

// LZ4 alone, into buffers of the declared size.
void BM_Lz4DecompressOnly(benchmark::State& state)
{
    const PackSet& set = Packs();
    std::vector<std::vector<char>> outputs;
    for (const auto& body : set.bodies)
        outputs.emplace_back(body.size() + 1);
    for (auto _ : state)
    {
        for (std::size_t i = 0; i < set.files.size(); ++i)
        {
            const auto& file = set.files[i];
            if (file.size() <= Lz4Envelope::kHeaderSize || file[0] != 0xC9)
                continue;
            benchmark::DoNotOptimize(LZ4_decompress_safe(
                reinterpret_cast<const char*>(file.data()) + Lz4Envelope::kHeaderSize, outputs[i].data(),
                static_cast<int>(file.size() - Lz4Envelope::kHeaderSize),
                static_cast<int>(set.bodies[i].size())));
        }
    }
    Describe(state, set);
}
BENCHMARK(BM_Lz4DecompressOnly)->Unit(benchmark::kMicrosecond);

// Our body decoder alone, on the decompressed bodies.
void BM_DecodeBodies(benchmark::State& state)
{
    const PackSet& set = Packs();
    std::vector<std::unique_ptr<LevelMapFile>> decoded;
    for (auto _ : state)
    {
        for (const auto& body : set.bodies)
        {
            MsgPackReader reader(body);
            decoded.push_back(LevelMapFileFormatter::Deserialize(reader));
        }
        FreeUntimed(state, decoded);
    }
    Describe(state, set);
}
BENCHMARK(BM_DecodeBodies)->Unit(benchmark::kMicrosecond);

// A generic unpacker on the same bodies: it checks nothing and builds no pack objects.
void BM_GenericUnpackBodies(benchmark::State& state)
{
    const PackSet& set = Packs();
    for (auto _ : state)
    {
        for (const auto& body : set.bodies)
            benchmark::DoNotOptimize(
                msgpack::unpack(reinterpret_cast<const char*>(body.data()), body.size()));
    }
    Describe(state, set);
}
BENCHMARK(BM_GenericUnpackBodies)->Unit(benchmark::kMicrosecond);
} // namespace
