/*
 * Takes picture files from the command line and from drops on the window into one queue, and hands
 * them to the import pop-up one at a time once the pack list or a map is on screen. Update drives
 * this each frame; the pop-up calls back into OnAdded or OnRemoved, which bring the pack's card
 * and map up to date. The add-at-once path skips queue and pop-up, adds the file itself and asks
 * the engine to quit.
 */
#include "app/PictureImports.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/input/Input.h"
#include "painting/GameMgr.h"
#include "player/UserData.h"
#include "shell/base/GameResponse.h"
#include "shell/base/GameState.h"
#include "ui/framework/UIManager.h"
#include "ui/windows/Panel_Import.h"
#include "ui/windows/Panel_Map.h"
#include "worldmap/mypictures/MyPictures.h"
#include "worldmap/mypictures/MyPicturesPack.h"
#include "worldmap/runtime/MapMgr.h"

#include <cstdio>

PictureImports* PictureImports::Create(std::string commandLine, bool addAtOnce)
{
    auto* imports =
        Engine::Current().GetScene().CreateNode("[PictureImports]")->AddComponent<PictureImports>();
    // With addAtOnce an empty path leaves both members empty, so Update finds nothing to import
    // and requests no quit.
    if (addAtOnce)
        imports->addAtOnce_ = std::move(commandLine);
    else if (!commandLine.empty())
        imports->pending_.push_back(std::move(commandLine));
    return imports;
}

bool PictureImports::CanShowPopup()
{
    // Not over a level being painted, and not while a screen is being built.
    return GameMgr::Instance && GameMgr::Instance->GameUserData() &&
           (GameState::gstate == GState::MapUI || GameState::gstate == GState::Map);
}

void PictureImports::Update()
{
    // The map manager may not exist yet, so this is tried again every frame until it does, and
    // then the hook is set a single time.
    if (!holdAnswered_)
        if (MapMgr* map = MapMgr::InstanceNotAutoCreate())
        {
            map->SetHoldHook(&OnHold);
            holdAnswered_ = true;
        }
    // Drops are queued before the screen check below, so a file dropped while a level is being
    // painted waits for the pack list instead of being lost.
    for (const std::string& file : Input::State().DroppedFiles())
    {
        Log::Info("picture dropped: {0}", file);
        pending_.push_back(file);
    }
    if (!CanShowPopup())
        return;
    // The headless file waits for the same screen state as the pop-up, since user data must exist
    // by then. It is handled before the queue, and the run ends whether or not the import worked.
    if (!addAtOnce_.empty())
    {
        AddAtOnce(addAtOnce_);
        addAtOnce_.clear();
        Engine::Current().RequestQuit();
        return;
    }
    if (pending_.empty())
        return;
    // A busy pop-up keeps the next file in the queue; it is looked at again in the next frame.
    Panel_Import* popup = UIManager::Instance()->GetWindow<Panel_Import>(false, false);
    if (popup && popup->Busy())
        return;
    const std::string file = pending_.front();
    pending_.pop_front();
    if (Panel_Import* shown = UIManager::Instance()->ShowWindow<Panel_Import>())
    {
        shown->onAdded = &OnAdded;
        shown->ShowPicture(file);
    }
}

// Returns true only when the pop-up was shown for one of the player's own pictures; for other
// levels, or on another screen, the hold is left unanswered.
bool PictureImports::OnHold(const SmallMapData& level)
{
    if (!MyPicturesPack::IsMyPicture(level.lvName) || !CanShowPopup())
        return false;
    Panel_Import* popup = UIManager::Instance()->ShowWindow<Panel_Import>();
    if (!popup)
        return false;
    popup->AskRemove(level.lvName, &OnRemoved);
    return true;
}

// The pack is built again without the picture and the star total shows the star gone with it;
// with none left the player is back on the list.
void PictureImports::OnRemoved()
{
    const int32_t pack = MyPicturesPack::kPackId;
    GameResponse::UpdateStarTatl.Invoke(0);
    Panel_Map* map = UIManager::Instance()->GetWindow<Panel_Map>(false, false);
    if (map)
        map->RefreshCard(pack);
    // Opening the pack again rebuilds its map from the pictures left. With a count of 0 there is
    // no map to show, so the state goes back to the list and the map is hidden.
    if (MyPicturesPack::Count() > 0)
    {
        GameResponse::OnClickNewMap.Invoke(pack);
        return;
    }
    GameState::SetState(GState::MapUI);
    if (map)
        map->ShowMapList(true);
    MapMgr::Instance()->HideMap();
}

// The new picture is shown where it went: the pack opens with it, its card drawn anew.
void PictureImports::OnAdded(const std::string&)
{
    const int32_t pack = MyPicturesPack::kPackId;
    if (Panel_Map* map = UIManager::Instance()->GetWindow<Panel_Map>(false, false))
    {
        map->RefreshCard(pack);
        map->UpdateSelectedItem(pack);
    }
    // The record is written before the click event below, so its listeners already find this pack
    // as the last map.
    if (UserData* user = GameMgr::Instance ? GameMgr::Instance->GameUserData() : nullptr)
        user->GetCommonRecord().LastMap = pack;
    GameResponse::OnClickNewMap.Invoke(pack);
}

void PictureImports::AddAtOnce(const std::string& path)
{
    std::string error;
    std::optional<OwnPicture> picture = MyPictures::Check(path, error);
    // Read before the picture is moved into Add, after which its fields can no longer be relied
    // on.
    const int colours = picture ? picture->colours : 0;
    std::optional<std::string> name = picture ? MyPictures::Add(std::move(*picture), error) : std::nullopt;
    // Either step may have failed, Check or Add; both report through the same error string. The
    // flag is what RunDrivers::ExitCode turns into a failed run.
    if (!name)
    {
        failed_ = true;
        std::fprintf(stderr, "isopaint: %s\n", error.c_str());
        return;
    }
    std::printf("isopaint: added %s as level %s of My pictures (%d colours)\n", path.c_str(), name->c_str(),
                colours);
    std::fflush(stdout);
}
