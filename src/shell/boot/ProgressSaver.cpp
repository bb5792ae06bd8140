/*
 * The event handlers below only set flags, and Update turns those flags into a save at a suitable
 * frame. Finishing a layer or level, or leaving a level, requests a save directly; painting and
 * bucket changes just mark the data as changed, which becomes a request once the interval has run
 * out. Save clears the flags and restarts the interval, so several requests before it end in one
 * write.
 */
#include "shell/boot/ProgressSaver.h"

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "painting/GameReplay.h"
#include "player/UserData.h"
#include "shell/base/GameResponse.h"

void ProgressSaver::Awake()
{
    GameResponse::OnTileLayerFinshed.Add(this, &ProgressSaver::OnLayerFinished);
    GameResponse::OnLevelFinished.Add(this, &ProgressSaver::OnLevelFinished);
    GameResponse::OnJumpScene.Add(this, &ProgressSaver::OnJumpScene);
    GameResponse::OnPaintedProgress.Add(this, &ProgressSaver::OnChanged);
    GameResponse::OnPaintBucketChange.Add(this, &ProgressSaver::OnBucketsChanged);
}

void ProgressSaver::OnDestroy()
{
    GameResponse::OnTileLayerFinshed.Remove(this, &ProgressSaver::OnLayerFinished);
    GameResponse::OnLevelFinished.Remove(this, &ProgressSaver::OnLevelFinished);
    GameResponse::OnJumpScene.Remove(this, &ProgressSaver::OnJumpScene);
    GameResponse::OnPaintedProgress.Remove(this, &ProgressSaver::OnChanged);
    GameResponse::OnPaintBucketChange.Remove(this, &ProgressSaver::OnBucketsChanged);
}

void ProgressSaver::OnLayerFinished(MapType)
{
    savePending_ = holdAFrame_ = true;
}

void ProgressSaver::OnLevelFinished(const std::string&, const std::string&)
{
    savePending_ = holdAFrame_ = true;
}

void ProgressSaver::OnJumpScene(GState state)
{
    // Leaving a level is the moment a player expects the picture to be kept.
    if (inLevel_ && state != GState::Game)
        savePending_ = true;
    // Updated after the test above, which needs the state before this jump.
    inLevel_ = state == GState::Game;
}

void ProgressSaver::OnChanged(float)
{
    changed_ = true;
}

void ProgressSaver::OnBucketsChanged()
{
    changed_ = true;
}

void ProgressSaver::Update()
{
    // The time also runs while nothing changes, so a first change 75 seconds after the last save
    // is due at once.
    sinceSave_ += Time::unscaledDeltaTime();
    if (sinceSave_ >= kIntervalSeconds && changed_)
        savePending_ = true;
    if (!savePending_ || !records_)
        return;
    if (holdAFrame_)
    {
        holdAFrame_ = false;
        return;
    }
    // The request stays set, so the save is tried again on later frames until the button is up.
    if (Input::GetMouseButton(0) || Input::GetMouseButtonDown(0))
        return;
    Save();
}

void ProgressSaver::Save()
{
    GameReplay::Instance()->SaveData();
    records_->SaveUserData();
    savePending_ = false;
    changed_ = false;
    sinceSave_ = 0;
    ++saves_;
}
