#pragma once
// Every level of the opened pack folder built and drawn finished, as a player sees a completed
// picture, for the pack cards and the contact sheet.
#include "tools/levelc/PictureOps.h"

#include <string>
#include <vector>

struct FinishedLevel
{
    std::string name; // "3-12"
    Image picture;    // LevelScene::RenderWhole: one frame shared by every level; empty if not drawn
};

struct FinishedPack
{
    std::string id;
    std::vector<FinishedLevel> levels; // by level number
};

class FinishedLevels
{
public:
    enum class Which
    {
        Every,
        LastOfEachPack,
    };
    // The packs with levels, in numeric order of their ids, with those levels drawn. False with
    // `error` naming the level that failed.
    static bool Render(const std::string& resources, Which which, std::vector<FinishedPack>& packs,
                       std::string& error);
    // The smallest box holding every opaque pixel of every picture.
    static PictureBox CommonBounds(const std::vector<FinishedPack>& packs);
};
