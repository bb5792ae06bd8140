/*
 * Moves the tutorial's hand with looping tweens: a bob over a button, or a sweep along a ground
 * column with the mask shown. OnStep ends the previous motion, highlights the hand and picks the
 * new motion; OnStepFinish hides the hand again. The way back is split in two: OnStep places the
 * hand and starts its bob, and ShowForWayBack later makes it visible. Until Bind has supplied a
 * hand, these calls return at once.
 */
#include "ui/windows/GamePlayHand.h"

#include "engine/anim/TweenService.h"
#include "engine/core/Node.h"
#include "engine/ui/RectTransform.h"
#include "tileworld/ISOTileData.h"
#include "tileworld/TileMgr.h"
#include "ui/framework/UIManager.h"
#include "ui/windows/ITutorialGuide.h"

#include <algorithm>

void GamePlayHand::OnStep(TutorialID stepID, Node* colourButton, Node* backButton, int minPanelDepth)
{
    if (!tutorialHand)
        return;
    // The motions loop without end, so the last step's tween has to go first or two tweens would
    // pull at the same hand.
    TweenService::Kill(tutorialHand);
    if (stepID != TutorialID::StepGoToMap)
        tutorialHand->SetActive(true);
    if (ITutorialGuide* guide = ITutorialGuide::Current())
        guide->AddHighLight(tutorialHand, minPanelDepth);
    switch (stepID)
    {
    case TutorialID::StepClickItemOne:
    case TutorialID::StepClickItemTwo:
        PointAt(colourButton, 15);
        break;
    case TutorialID::StepGoToMap:
        PointAt(backButton, 20);
        break;
    case TutorialID::StepFinishItemOne:
    case TutorialID::StepFinishItemTwo:
        // The first finishing step sweeps column 0, the second column 5.
        SweepGroundColumn(stepID == TutorialID::StepFinishItemOne ? 0 : 5);
        break;
    default:
        break;
    }
}

void GamePlayHand::PointAt(Node* target, float bob)
{
    tutorialHand->SetLocalEulerAngles({0, 0, 180});
    // The fingertip (the hand's pivot) touches the middle of the button's top edge, and the bob
    // lifts it off and back.
    if (const RectTransform* rect = target ? target->GetComponent<RectTransform>() : nullptr)
    {
        // Corners spanning x 100 to 300 with a highest y of 80 put the hand at (200, 80).
        const auto corners = rect->WorldCorners();
        float left = corners[0].x, right = corners[0].x, top = corners[0].y;
        for (const Vec3& c : corners)
        {
            left = std::min(left, c.x);
            right = std::max(right, c.x);
            top = std::max(top, c.y);
        }
        tutorialHand->SetPosition({(left + right) * 0.5f, top, target->Position().z});
    }
    // The move is relative to where the hand stands now, so the placing above has to come first.
    TweenService::LocalMove(tutorialHand, {0, bob, 0}, 0.5f)
        ->SetRelative()
        ->SetLoops(-1, LoopType::Yoyo)
        ->SetEase(Ease::Linear)
        ->SetFrameRate(Tween::kIdleFramesPerSecond);
}

// Back and forth along the ground column u, from its first cell to its last.
void GamePlayHand::SweepGroundColumn(int u)
{
    tutorialHand->SetLocalEulerAngles({0, 0, 130});
    ISOTileData* from = TileMgr::GetGroundTile(Vec2Int{u, 0});
    ISOTileData* to = TileMgr::GetGroundTile(Vec2Int{u, 7});
    if (from && to)
    {
        UIManager* ui = UIManager::Instance();
        tutorialHand->SetPosition(ui->ConvertWorldPosToUIPos(from->GetNode()->Position()));
        TweenService::Move(tutorialHand, ui->ConvertWorldPosToUIPos(to->GetNode()->Position()), 1.0f)
            ->SetLoops(-1, LoopType::Yoyo)
            ->SetEase(Ease::Linear);
    }
    if (tutorialMask)
        tutorialMask->SetActive(true);
}

void GamePlayHand::OnStepFinish(TutorialID stepID)
{
    if (!tutorialHand)
        return;
    tutorialHand->SetActive(false);
    // Besides the two finishing steps, values 3 to 7 end the tween too; for others the hand is
    // only hidden and its tween lasts until the next OnStep.
    const int step = static_cast<int>(stepID);
    if (stepID == TutorialID::StepFinishItemOne || stepID == TutorialID::StepFinishItemTwo)
    {
        TweenService::Kill(tutorialHand);
        if (tutorialMask)
            tutorialMask->SetActive(false);
    }
    else if (step >= 3 && step <= 7)
        TweenService::Kill(tutorialHand);
}

void GamePlayHand::ShowForWayBack(Node* backButton, int minPanelDepth)
{
    if (!tutorialHand)
        return;
    tutorialHand->SetActive(true);
    if (ITutorialGuide* guide = ITutorialGuide::Current())
    {
        // The hand asks for one order more than the button, say 11 against 10, to lie above it.
        guide->AddHighLight(tutorialHand, minPanelDepth + 1);
        if (backButton)
            guide->AddHighLight(backButton, minPanelDepth);
        guide->ShowUGUIMask(true);
    }
}
