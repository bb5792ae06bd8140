/*
 * Keeps the one replaceable query for finished packs and resets the whole hub. ClearAll drops
 * subscribers and query together, so nothing registered by one run answers in the next.
 */
#include "shell/base/GameResponse.h"

namespace
{
std::function<bool(const std::string&)> g_bigLvFinished;
}

bool GameResponse::CheckBigLvFinished(const std::string& BigLv)
{
    // Calling an empty std::function throws, so it is tested first and a missing query answers
    // false.
    return g_bigLvFinished && g_bigLvFinished(BigLv);
}

void GameResponse::SetBigLvFinishedQuery(std::function<bool(const std::string&)> query)
{
    g_bigLvFinished = std::move(query);
}

void GameResponse::ClearAll()
{
    // An event added to the class needs its own line here, or its subscribers outlive the reset.
    OnRemoteConfigEnd.Clear();
    OnJumpScene.Clear();
    OnMapStart.Clear();
    OnNumberFinished.Clear();
    OnTileLayerFinshed.Clear();
    OnLevelFinished.Clear();
    OnLevelLoadFromBigMap.Clear();
    OnBeginPaintedProgress.Clear();
    OnPaintedProgress.Clear();
    OnLoadMap.Clear();
    OnReplayFinished.Clear();
    OnClickNextMap.Clear();
    OnClickNewMap.Clear();
    OnHideVideoFlag.Clear();
    OnLoadBigMapInfo.Clear();
    OnExcelDataLoaded.Clear();
    OnPaintBucketChange.Clear();
    OnPaintBucketRecoverOpen.Clear();
    OnPaintBucketRecoverTimeUpdate.Clear();
    OnPaintBucketRecoverClosed.Clear();
    OnPaintBucketPoor.Clear();
    OnPaintBucketFull.Clear();
    OnPaintBucketNotFull.Clear();
    UpdateStarTatl.Clear();
    StarAnimation.Clear();
    OnPopAD.Clear();
    InitNotfication.Clear();
    OnPlayBuckEffect.Clear();
    g_bigLvFinished = nullptr;
}
