// Every shipped pack, finished, reads in colour: a pack whose pictures are all greys looks drab
// next to the others on the pack list and the contact sheet.
#include "tests/tools/levelc/LevelcRun.h"

#include "engine/image/Png.h"
#include "support/ScratchDir.h"
#include "tools/artgen/Palette.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <map>
#include <set>
#include <vector>

namespace fs = std::filesystem;

namespace
{
// The sheet's cell background and label ink, which are not part of any picture.
constexpr Rgba8 kCell{252, 249, 240, 255};
constexpr Rgba8 kInk{43, 58, 103, 255};
// A pixel a player sees as coloured rather than grey (CIELAB chroma).
constexpr double kMinChroma = 12;

struct Rect
{
    int x0, y0, x1, y1;
};

// The sheet's cells, row by row: bands of rows off the paper, cut into runs along their middle.
std::vector<Rect> Cells(const Image& sheet)
{
    const Rgba8 paper = sheet.At(0, 0);
    std::vector<Rect> cells;
    int top = -1;
    for (int y = 0; y <= sheet.Height(); ++y)
    {
        bool paperOnly = true;
        for (int x = 0; y < sheet.Height() && x < sheet.Width() && paperOnly; ++x)
            paperOnly = sheet.At(x, y) == paper;
        if (!paperOnly && top < 0)
            top = y;
        if (paperOnly && top >= 0)
        {
            const int mid = (top + y) / 2;
            for (int x = 0, left = -1; x <= sheet.Width(); ++x)
            {
                const bool cell = x < sheet.Width() && !(sheet.At(x, mid) == paper);
                if (cell && left < 0)
                    left = x;
                if (!cell && left >= 0)
                {
                    cells.push_back({left, top, x, y});
                    left = -1;
                }
            }
            top = -1;
        }
    }
    return cells;
}

// The share of a cell's picture pixels that are coloured.
double ColouredShare(const Image& sheet, const Rect& r)
{
    std::map<std::uint32_t, bool> coloured;
    int picture = 0, inColour = 0;
    for (int y = r.y0; y < r.y1; ++y)
        for (int x = r.x0; x < r.x1; ++x)
        {
            const Rgba8 p = sheet.At(x, y);
            if (p == kCell || p == kInk)
                continue;
            ++picture;
            const std::uint32_t key = p.r << 16 | p.g << 8 | p.b;
            auto it = coloured.find(key);
            if (it == coloured.end())
            {
                const Lab lab = Palette::ToLab(p);
                it = coloured.emplace(key, std::hypot(lab.a, lab.b) >= kMinChroma).first;
            }
            inColour += it->second;
        }
    return picture ? static_cast<double>(inColour) / picture : 0.0;
}

// Pack id -> its level names in the sheet's order (by level number).
std::map<std::string, std::vector<std::string>> ShippedPacks()
{
    std::map<std::string, std::map<int, std::string>> byNumber;
    for (const auto& entry : fs::recursive_directory_iterator(fs::path(ISO_SOURCE_DIR) / "content/levels"))
        if (entry.path().extension() == ".lvl")
        {
            const std::string name = entry.path().stem().string();
            const std::size_t dash = name.find('-');
            byNumber[name.substr(0, dash)][std::stoi(name.substr(dash + 1))] = name;
        }
    std::map<std::string, std::vector<std::string>> packs;
    for (const auto& [id, levels] : byNumber)
        for (const auto& [number, name] : levels)
            packs[id].push_back(name);
    return packs;
}
} // namespace

// Each pack drawn on a sheet of its own: every picture holds some colour beside its greys, and
// the pack as a whole is far from grey. A snowy village or a grey moon plain still passes on the
// colour of its houses, lights and craft.
TEST(PackColour, EveryShippedPictureAndPackHoldsColourBesideItsGreys)
{
    constexpr double kMinPictureShare = 0.08, kMinPackShare = 0.2;
    const ScratchDir scratch("pack_colour");
    for (const auto& [id, levels] : ShippedPacks())
    {
        SCOPED_TRACE("pack " + id);
        const fs::path data = scratch.Path() / id;
        fs::create_directories(data);
        fs::copy_file(fs::path(ISO_RESOURCES_DIR) / "Data" / (id + ".bytes"), data / (id + ".bytes"));
        const fs::path sheetPath = scratch.Path() / (id + ".png");
        const LevelcResult run =
            RunLevelc("contact-sheet " + Quote(data.string()) + " " + Quote(sheetPath.string()));
        ASSERT_EQ(run.exitCode, 0) << run.output;
        const Image sheet = ReadPngFile(sheetPath.string());
        const std::vector<Rect> cells = Cells(sheet);
        ASSERT_EQ(cells.size(), levels.size());
        double total = 0;
        for (std::size_t i = 0; i < cells.size(); ++i)
        {
            const double share = ColouredShare(sheet, cells[i]);
            EXPECT_GE(share, kMinPictureShare) << levels[i] << " is nearly all grey";
            total += share;
        }
        EXPECT_GE(total / cells.size(), kMinPackShare) << "the pack reads grey";
    }
}
