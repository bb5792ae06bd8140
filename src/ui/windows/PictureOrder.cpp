/*
 * Finds a picture's place among its pack's level names, sorted by the number after the dash, and
 * uses that order to build a title or pick the next unfinished picture. The order is rebuilt from
 * the level list on each call, so nothing is cached here. Title and NextPicture answer at once,
 * while OpenOnceOnMap only starts a frame routine that acts later, when the game is in its map
 * state.
 */
#include "ui/windows/PictureOrder.h"

#include "engine/core/Log.h"
#include "engine/timer/FrameRoutines.h"
#include "level/runtime/LevelFileMgr.h"
#include "localization/LocalizationMgr.h"
#include "painting/GameMgr.h"
#include "player/MapRecord.h"
#include "player/UserData.h"
#include "shell/base/GameState.h"
#include "worldmap/catalogue/MapInfo.h"
#include "worldmap/runtime/MapMgr.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <vector>

namespace
{
// The number stays 0 when there is no dash or no digits follow it: "3-12" gives 12, "3" gives 0.
int NumberOf(const std::string& lvName)
{
    const size_t dash = lvName.find('-');
    int number = 0;
    if (dash != std::string::npos)
        std::from_chars(lvName.data() + dash + 1, lvName.data() + lvName.size(), number);
    return number;
}

// The pack's pictures in the order of their numbers.
std::vector<std::string> PackPictures(const std::string& lvName)
{
    const auto& packs = LevelFileMgr::GetAllLevelStringFile();
    auto it = packs.find(GameMgr::BigLevelOf(lvName));
    if (it == packs.end())
        return {};
    // A copy is sorted, so the shared level list keeps its own order. Comparing numbers instead of
    // text puts "3-2" before "3-10".
    std::vector<std::string> names = it->second;
    std::sort(names.begin(), names.end(),
              [](const std::string& a, const std::string& b) { return NumberOf(a) < NumberOf(b); });
    return names;
}

// A picture without a record counts as unfinished, as does any picture while there is no GameMgr
// or user data.
bool Finished(const std::string& lvName)
{
    UserData* data = GameMgr::Instance ? GameMgr::Instance->GameUserData() : nullptr;
    const MapRecord* record = data ? data->FindLevelRecord(lvName) : nullptr;
    return record && record->isFinish;
}

std::string PackName(const std::string& bigLv)
{
    int id = 0;
    std::from_chars(bigLv.data(), bigLv.data() + bigLv.size(), id);
    const MapInfo* catalogue = GameMgr::Instance ? GameMgr::Instance->GetMapInfo() : nullptr;
    const BigMapInfo* info = catalogue ? catalogue->GetBigMapInfo(id) : nullptr;
    if (!info)
        return bigLv;
    return LocalizationMgr::GetString(info->Name).value_or(info->Name);
}
} // namespace

std::string PictureOrder::Title(const std::string& lvName)
{
    const std::vector<std::string> pictures = PackPictures(lvName);
    const auto at = std::find(pictures.begin(), pictures.end(), lvName);
    const std::string pack = PackName(GameMgr::BigLevelOf(lvName));
    if (at == pictures.end())
        return pack;
    // The format is a translated text known only at run time, so a malformed one throws here and
    // the bare pack name is returned instead.
    const std::string format = LocalizationMgr::GetString(kTitleKey).value_or("{0} · {1}");
    try
    {
        return fmt::format(fmt::runtime(format), pack, at - pictures.begin() + 1);
    }
    catch (const fmt::format_error& error)
    {
        Log::Error("the text \"{0}\" does not read as a title ({1}): \"{2}\"", kTitleKey, error.what(),
                   format);
        return pack;
    }
}

std::string PictureOrder::NextPicture(const std::string& lvName)
{
    const std::vector<std::string> pictures = PackPictures(lvName);
    const auto at = std::find(pictures.begin(), pictures.end(), lvName);
    // With five pictures and `lvName` at index 3, the search starts at 4 and wraps to 0, 1, 2 and
    // 3. An unknown name starts it at 0, and an empty pack never reaches the modulo.
    const size_t from = at == pictures.end() ? 0 : size_t(at - pictures.begin()) + 1;
    for (size_t i = 0; i < pictures.size(); ++i)
    {
        const std::string& name = pictures[(from + i) % pictures.size()];
        if (name != lvName && !Finished(name))
            return name;
    }
    return {};
}

void PictureOrder::OpenOnceOnMap(const std::string& next)
{
    // The routine owns its copy of the name and its frame counter, because it outlives this call.
    // Returning true keeps it waiting for another frame, false ends it.
    FrameRoutines::Get().Start(
        [next, frames = 0]() mutable
        {
            if (!GameState::IsMap())
            {
                if (++frames < kOpenWaitFrames)
                    return true;
                Log::Warning("the next picture {0} waited for its pack's map in vain", next);
                return false;
            }
            MapMgr* map = MapMgr::Instance();
            for (int row = 0; row < MapMgr::rowNum; ++row)
                for (int col = 0; col < MapMgr::colNum; ++col)
                    if (SmallMapData* cell = map->GetSmallMapTile(Vec2Int{row, col});
                        cell && cell->lvName == next)
                    {
                        map->OnBeforeClickSmallMap(*cell);
                        return false;
                    }
            Log::Warning("the next picture {0} is not on its pack's map", next);
            return false;
        });
}
