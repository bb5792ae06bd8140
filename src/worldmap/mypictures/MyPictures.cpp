/*
 * Turns a picture file into a level of the player's own pack and takes such levels out again.
 * Check tests the file against the palette and gives an OwnPicture; Add hands its level to
 * MyPicturesPack, which picks the name and writes the pack file. Both Add and Remove drop stored
 * progress only after the pack call succeeded, because a freed name goes to a later picture.
 */
#include "worldmap/mypictures/MyPictures.h"

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "painting/GameMgr.h"
#include "painting/GameReplay.h"
#include "player/UserData.h"
#include "worldmap/mypictures/MyPicturesPack.h"

#include <memory>

namespace
{
constexpr const char* kPaletteResource = "palette";

// Null while there is no game manager; the pack functions accept that and then leave the catalogue
// out.
MapInfo* Catalogue()
{
    return GameMgr::Instance ? GameMgr::Instance->GetMapInfo() : nullptr;
}
} // namespace

const PaletteQuantizer* MyPictures::Palette(std::string& error)
{
    // Filled only after a successful read, so a failure is tried again at the next call, and a
    // returned pointer stays good for the rest of the run.
    static std::unique_ptr<PaletteQuantizer> palette;
    if (palette)
        return palette.get();
    const std::string source = Resources::Root().string() + "/palette.json";
    std::optional<std::string> text = Resources::LoadText(kPaletteResource);
    if (!text)
    {
        error = source + ": the palette is missing";
        return nullptr;
    }
    auto loaded = std::make_unique<PaletteQuantizer>();
    if (!loaded->LoadPaletteText(*text, source, error))
        return nullptr;
    palette = std::move(loaded);
    return palette.get();
}

std::optional<OwnPicture> MyPictures::Check(const std::string& path, std::string& error)
{
    const PaletteQuantizer* palette = Palette(error);
    if (!palette)
        return std::nullopt;
    // Asked before the picture is read, so a full pack is reported first. No place is reserved:
    // MyPicturesPack::Add looks for one again.
    if (!MyPicturesPack::NextName())
    {
        error = path + ": My pictures is full (" + std::to_string(MyPicturesPack::kMaxLevels) +
                " pictures); remove one first";
        return std::nullopt;
    }
    return OwnPicture::FromFile(path, *palette, error);
}

std::optional<std::string> MyPictures::Add(OwnPicture picture, std::string& error)
{
    // The level is moved out here, even when adding fails; afterwards only other fields, such as
    // the colour count, may be read.
    std::optional<std::string> name = MyPicturesPack::Add(std::move(picture.level), Catalogue(), error);
    if (!name)
        return std::nullopt;
    ForgetProgress(*name);
    Log::Info("My pictures: added level {0} ({1} colours)", *name, picture.colours);
    return name;
}

bool MyPictures::Remove(const std::string& levelName, std::string& error)
{
    if (!MyPicturesPack::Remove(levelName, Catalogue(), error))
        return false;
    ForgetProgress(levelName);
    Log::Info("My pictures: removed level {0}", levelName);
    return true;
}

bool MyPictures::TakesDroppedFiles()
{
    return !Application::isMobilePlatform() && Application::platform() != "web";
}

bool MyPictures::PicksFiles()
{
    return Application::canPickFileForPlayer();
}

bool MyPictures::PickFile()
{
    return Application::PickFileForPlayer("image/png");
}

// The level's record, its replay steps and the star it earned, on the pack's card and in the
// player's total: the counts hold only what is still there, and a picture removed and painted
// again earns no second star.
void MyPictures::ForgetProgress(const std::string& levelName)
{
    if (UserData* user = GameMgr::Instance ? GameMgr::Instance->GameUserData() : nullptr)
    {
        EconomyRecord& economy = user->GetEconomyReocrd();
        // Has to be looked up before DelMapRecord below, since it decides whether a star is taken
        // back. With 3 stars on the card and 40 in total, a finished picture leaves 2 and 39, an
        // unfinished one changes neither.
        const MapRecord* record = user->FindLevelRecord(levelName);
        // All ground, a picture of the player's own earns its one star when it is finished.
        const int32_t stars = record && record->isFinish ? 1 : 0;
        const std::string pack = MyPicturesPack::PackName();
        economy.SetStarPoint_SmallMap(levelName, 0);
        economy.SetStarPoint_Map(pack, std::max(0, economy.GetStartPoint_Map(pack) - stars));
        economy.CurrentStarPoint(std::max(0, economy.CurrentStarPoint() - stars));
        user->SaveEconomyRecord();
        user->DelMapRecord(levelName);
    }
    if (GameReplay* replay = GameReplay::Instance())
    {
        // Replay steps are stored apart from the user data, so they are erased even when there is
        // no user.
        replay->m_LvReplayData.m_allLevelPaintedSteps.Erase(levelName);
        replay->SaveData();
    }
}
