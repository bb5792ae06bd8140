/*
 * Builds and draws finished levels pack by pack, then measures the area their pictures fill.
 * Render sorts the loaded packs and their levels by number and sends the chosen levels through a
 * single LevelScene, one after another. CommonBounds works on that result and relies on
 * RenderWhole giving the pictures one frame, so that boxes from different levels can be joined.
 */
#include "tools/levelc/FinishedLevels.h"

#include "level/runtime/LevelFileMgr.h"
#include "tools/levelc/LevelScene.h"
#include "tools/levelc/PackFolder.h"

#include <algorithm>
#include <charconv>

namespace
{
// The number after the "-", or -1.
int LevelNumber(const std::string& name)
{
    const std::size_t dash = name.find('-');
    int number = -1;
    // from_chars leaves number alone when no digits follow the dash, so a name without a dash and
    // "3-x" both give -1; "3-12" gives 12.
    if (dash != std::string::npos)
        std::from_chars(name.data() + dash + 1, name.data() + name.size(), number);
    return number;
}

long PackNumber(const std::string& id)
{
    long number = 0;
    std::from_chars(id.data(), id.data() + id.size(), number);
    return number;
}
} // namespace

bool FinishedLevels::Render(const std::string& resources, Which which, std::vector<FinishedPack>& packs,
                            std::string& error)
{
    std::vector<std::string> ids = PackFolder::Loaded();
    // Sorted by number, as a plain string sort would put "10" before "9".
    std::sort(ids.begin(), ids.end(),
              [](const std::string& a, const std::string& b) { return PackNumber(a) < PackNumber(b); });
    LevelScene scene(resources);
    for (const std::string& id : ids)
    {
        LevelMapFile* pack = LevelFileMgr::GetLevelMapFile(id);
        if (!pack || !pack->levelData || pack->levelData->empty())
            continue;
        FinishedPack finished{id, {}};
        for (auto& [name, level] : *pack->levelData)
            if (level)
                finished.levels.push_back({name, {}});
        std::sort(finished.levels.begin(), finished.levels.end(),
                  [](const FinishedLevel& a, const FinishedLevel& b)
                  { return LevelNumber(a.name) < LevelNumber(b.name); });
        if (finished.levels.empty())
            continue;
        // The empty check above keeps size() - 1 from wrapping. With 12 levels LastOfEachPack
        // starts at index 11; the other eleven stay in the list with empty pictures.
        const std::size_t first = which == Which::Every ? 0 : finished.levels.size() - 1;
        for (std::size_t i = first; i < finished.levels.size(); ++i)
        {
            FinishedLevel& level = finished.levels[i];
            if (!scene.BuildFinished(level.name, error))
                return false;
            level.picture = scene.RenderWhole();
        }
        packs.push_back(std::move(finished));
    }
    return true;
}

PictureBox FinishedLevels::CommonBounds(const std::vector<FinishedPack>& packs)
{
    PictureBox box;
    for (const FinishedPack& pack : packs)
        for (const FinishedLevel& level : pack.levels)
            box = PictureOps::Union(box, PictureOps::OpaqueBounds(level.picture));
    return box;
}
