/*
 * Plays the packs of the catalogue in turn, each with a fresh PackAutoplay on a child node. Update
 * first waits until the catalogue can be read, then watches the current bot: a success moves on to
 * the next pack, a failure stops the tour. After the last pack FinishRound either requests the
 * quit or clears the records and begins again.
 */
#include "app/PackTour.h"

#include "app/PackAutoplay.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "level/runtime/LevelFileMgr.h"
#include "painting/GameMgr.h"
#include "player/UserData.h"
#include "shell/base/GameState.h"
#include "ui/framework/UIManager.h"
#include "ui/windows/Panel_Map.h"
#include "worldmap/catalogue/MapInfo.h"

#include <fmt/format.h>

#include <cstdio>
#include <string>

PackTour* PackTour::Create(bool goRound)
{
    auto* tour = Engine::Current().GetScene().CreateNode("[PackTour]")->AddComponent<PackTour>();
    tour->goRound = goRound;
    return tour;
}

void PackTour::Update()
{
    if (failed_ || (rounds_ > 0 && !goRound))
        return;
    // The catalogue is known once the boot has reached the pack list.
    if (packs_.empty())
    {
        if (GameState::gstate != GState::MapUI || !GameMgr::Instance || !GameMgr::Instance->GetMapInfo())
            return;
        if (!ReadCatalogue())
            return;
        StartPack();
        return;
    }
    PackAutoplay* bot = Bot();
    if (!bot || !bot->Finished())
        return;
    if (!bot->Succeeded())
    {
        failed_ = true;
        return;
    }
    Destroy(botNode_.Get());
    // Dropped with the node, so Bot answers null until StartPack links the next one.
    botNode_ = NodeLink();
    // With three packs, next_ becomes 1 and 2 for the later ones; at 3 the round is over.
    if (++next_ < packs_.size())
    {
        StartPack();
        return;
    }
    FinishRound();
}

bool PackTour::Failed() const
{
    const PackAutoplay* bot = Bot();
    return failed_ || (bot && bot->GaveUp());
}

bool PackTour::ReadCatalogue()
{
    const auto& files = LevelFileMgr::GetAllLevelStringFile();
    // Keeps the order of the catalogue and leaves out packs without levels. ClearProgress relies
    // on this when it looks up each pack with at, which needs the key to exist.
    for (int32_t id : GameMgr::Instance->GetMapInfo()->SortMapIDS)
        if (auto it = files.find(std::to_string(id)); it != files.end() && !it->second.empty())
            packs_.push_back(id);
    if (packs_.empty())
    {
        failed_ = true;
        Log::Error("autoplay: the pack list offers no pack with levels");
        Engine::Current().RequestQuit();
        return false;
    }
    return true;
}

void PackTour::StartPack()
{
    Node* node = GetNode()->CreateChild(fmt::format("[PackAutoplay {0}]", packs_[next_]));
    PackAutoplay* bot = node->AddComponent<PackAutoplay>();
    bot->packId = packs_[next_];
    // The bot then stops on the pack list and leaves the run going for the next pack.
    bot->quitWhenDone = false;
    botNode_ = NodeLink(node);
}

void PackTour::FinishRound()
{
    ++rounds_;
    std::printf("autoplay: round %d over %zu packs finished\n", rounds_, packs_.size());
    std::fflush(stdout);
    // Called before the quit request and before the records are cleared, so the callback still
    // finds the progress of this round.
    if (onRoundDone)
        onRoundDone(rounds_);
    if (!goRound)
    {
        Engine::Current().RequestQuit();
        return;
    }
    // Must come before StartPack: with the old records in place the new bot would find its pack
    // finished and stop without playing.
    ClearProgress();
    next_ = 0;
    StartPack();
}

// Every bot hands over on the pack list, where no level and no world map is open. The level
// manager still points at the record of the last level played, which the pop-ups and the tutorial
// read outside a level: it lets go of it before the record goes.
void PackTour::ClearProgress()
{
    GameMgr* mgr = GameMgr::Instance;
    UserData* data = mgr->GameUserData();
    if (!data)
        return;
    const auto& files = LevelFileMgr::GetAllLevelStringFile();
    for (int id : packs_)
        for (const std::string& level : files.at(std::to_string(id)))
        {
            if (mgr->curMapRecord && mgr->curMapRecord == data->GetMapRecord().GetLevelRecord(level))
                mgr->curMapRecord = nullptr;
            data->DelMapRecord(level);
        }
    if (auto* map = UIManager::Instance()->GetWindow<Panel_Map>())
        map->UpdateAllBigItemProgress();
}

PackAutoplay* PackTour::Bot() const
{
    Node* node = botNode_.Get();
    return node ? node->GetComponent<PackAutoplay>() : nullptr;
}
