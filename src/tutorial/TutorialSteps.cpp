/*
 * Runs the tutorial's steps: a step announces itself to its window through ITutorialStep, puts up
 * its guide and records the lit target, and its end is reported later from a click callback, a
 * per-frame check or a game event. The painting steps chain themselves: finishing number 1 starts
 * the step for number 2, finishing number 2 starts the wait for the level's end, and that leads on
 * to the map step. currentTutorialStep and the panel link in TutorialState carry the window from
 * one of these calls to the next.
 */
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/input/Input.h"
#include "engine/physics2d/Physics2D.h"
#include "engine/physics2d/PolygonCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/ui/UIImage.h"
#include "shell/base/FrameInput.h"
#include "shell/base/GameResponse.h"
#include "shell/base/GameState.h"
#include "tileworld/TileMgr.h"
#include "tutorial/Tutorial.h"
#include "tutorial/TutorialMgr.h"
#include "tutorial/TutorialState.h"
#include "ui/framework/BaseWindow.h"
#include "ui/framework/UIManager.h"
#include "ui/windows/ITutorialStep.h"
#include "ui/windows/Panel_GamePlay.h"
#include "ui/windows/UIColorBtn.h"
#include "worldmap/runtime/MapMgr.h"

#include <vector>

namespace
{
// A window class takes part by also deriving from ITutorialStep. A null window, or one without the
// interface, gives null, so callers test the result and the step then runs without telling anyone.
ITutorialStep* StepOf(BaseWindow* window)
{
    return dynamic_cast<ITutorialStep*>(window);
}

// Hub and per-frame subscriptions are made once: a level reopened mid-step asks again.
template <typename E, typename F>
void SubscribeOnce(E& event, F handler)
{
    // Removing first leaves a single entry however often a step is started again; a second entry
    // would run the handler twice per event.
    event.Remove(handler);
    event.Add(handler);
}
} // namespace

// Does not set currentTutorialStep: the click callback carries its own pointer to the step it has
// to report to.
void Tutorial::Step_ClickBigItem(Node* item, BaseWindow* rootNode)
{
    if (!IsUIItem(item))
        return;
    ITutorialStep* step = StepOf(rootNode);
    if (step)
        step->OnStepTutorial(TutorialID::StepClickBigMap);
    BaseStep(
        item, rootNode,
        [step](Node*)
        {
            if (step)
                step->OnStepTutorialFinish(TutorialID::StepClickBigMap);
        },
        false);
    SetLitTarget(TutorialID::StepClickBigMap, item, false);
}

void Tutorial::Step_ClickSmallItem(Node* item, BaseWindow* rootNode)
{
    if (!item)
    {
        Log::Error("Tutorial: the world map has no level to point at");
        return;
    }
    GameState::SetState(GState::Tutorial);
    ActiveGuideMask(rootNode ? rootNode->GetNode() : nullptr);
    // Over the map the world veil does the dimming; the window mask only keeps taps off the
    // window.
    if (Node* mask = BlackUGUImask())
        if (auto* image = mask->GetComponent<UIImage>())
            image->color = Color::Clear();
    currentTutorialStep = StepOf(rootNode);
    if (currentTutorialStep)
        currentTutorialStep->OnStepTutorial(TutorialID::StepClickSmallMap);

    // The overlays copy the item's world scale into their local scale, so the sizes agree as long
    // as the overlays' own parents are unscaled.
    const Vec3 at = item->Position() + TileMgr::SmallMapCenterLocalPos();
    const Vec3 scale = item->LossyScale();
    for (Node* overlay : {smallItemHighLight(), BlackSpriteMask()})
        if (overlay)
        {
            overlay->SetActive(true);
            overlay->SetPosition(at);
            overlay->SetLocalScale(scale);
        }
    // The highlight is found by its collider rather than by a button, so the click is polled for
    // each tutorial update instead of going through BaseStep.
    SubscribeOnce(FrameInput::OnTutorialUpdate, &Tutorial::CheckClickSmallItem);
    SetLitTarget(TutorialID::StepClickSmallMap, smallItemHighLight(), true);
}

// Turns the pointer's release point into a world position and looks through the 2D colliders there
// for the highlight. A release anywhere else changes nothing and the polling goes on. The name is
// matched as a part, so a copy with a suffix still counts.
void Tutorial::CheckClickSmallItem()
{
    if (!Input::GetMouseButtonUp(0))
        return;
    const Camera* camera = Camera::main();
    if (!camera)
        return;
    const Vec2 world = camera->ScreenToWorldPoint(Input::mousePosition()).xy();
    for (PolygonCollider2D* hit : Physics2D::OverlapPointAll(world))
        if (hit->GetNode()->Name().find("SmallItemHighLight") != std::string::npos)
        {
            // Unsubscribed before the click is handled: the step cannot finish twice, and a step
            // started from inside the handler keeps its own subscription.
            FrameInput::OnTutorialUpdate.Remove(&Tutorial::CheckClickSmallItem);
            OnClickSmallItem();
            return;
        }
}

void Tutorial::OnClickSmallItem()
{
    Log::Info("Tutorial OnClickSmallItem!");
    MapMgr* map = MapMgr::Instance();
    if (SmallMapData* tile = map->GetSmallMapTile(Vec2Int{0, 0}))
    {
        // Works on a copy, which stays valid even if the call changes the map's own tiles.
        const SmallMapData first = *tile;
        map->OnBeforeClickSmallMap(first);
    }
    for (Node* overlay : {smallItemHighLight(), BlackSpriteMask()})
        if (overlay)
            overlay->SetActive(false);
    // The lit target goes before the window hears of the finish, so a target set by a step started
    // from that call is not cleared here.
    ClearLitTarget(nullptr);
    if (currentTutorialStep)
        currentTutorialStep->OnStepTutorialFinish(TutorialID::StepClickSmallMap);
    FinishGuideMask();
}

void Tutorial::Step_ClickPaintItem1(Node* item, BaseWindow* rootNode)
{
    if (!IsUIItem(item))
        return;
    // Remembered for GamePlayPanel, which OnFinishPaintItem asks for the window once number 1 is
    // done.
    TutorialState::Get().paintPanel = NodeLink(rootNode ? rootNode->GetNode() : nullptr);
    currentTutorialStep = StepOf(rootNode);
    if (currentTutorialStep)
        currentTutorialStep->OnStepTutorial(TutorialID::StepClickItemOne);
    // A local copy, so the click reports to the window this step began with even if
    // currentTutorialStep has moved on by then.
    ITutorialStep* step = currentTutorialStep;
    BaseStep(
        item, rootNode,
        [step](Node*)
        {
            // The click opens a further step instead of ending one: StepFinishItemOne lasts until
            // the number is painted, and OnFinishPaintItem reports its end.
            if (step)
                step->OnStepTutorial(TutorialID::StepFinishItemOne);
        },
        false);
    SetLitTarget(TutorialID::StepClickItemOne, item, false);
    SubscribeOnce(GameResponse::OnNumberFinished, &Tutorial::OnFinishPaintItem);
}

void Tutorial::Step_ClickPaintItem2(Node* item, BaseWindow* rootNode)
{
    // When the colour button was not found or is no UI item, the chain stops here: number 2 gets
    // no listener.
    if (!IsUIItem(item))
        return;
    TutorialState::Get().paintPanel = NodeLink(rootNode ? rootNode->GetNode() : nullptr);
    currentTutorialStep = StepOf(rootNode);
    if (currentTutorialStep)
        currentTutorialStep->OnStepTutorial(TutorialID::StepClickItemTwo);
    BaseStep(
        item, rootNode,
        [](Node*)
        {
            if (currentTutorialStep)
                currentTutorialStep->OnStepTutorial(TutorialID::StepFinishItemTwo);
        },
        false);
    SetLitTarget(TutorialID::StepClickItemTwo, item, false);
    SubscribeOnce(GameResponse::OnNumberFinished, &Tutorial::OnFinishPaintItem);
}

// Moves the painting steps on by the number just finished. Numbers other than 1 and 2 leave the
// subscription in place, so finishing 3 first still lets 1 advance the tutorial later.
void Tutorial::OnFinishPaintItem(MapType, int _number)
{
    if (_number == 1)
    {
        // Must come before Step_ClickPaintItem2, which subscribes this same handler again;
        // removing it afterwards would leave number 2 unheard.
        GameResponse::OnNumberFinished.Remove(&Tutorial::OnFinishPaintItem);
        // The first step's mask comes down before the next step puts up its own.
        FinishGuideMask();
        BaseWindow* panel = GamePlayPanel();
        // The sweeping hand of colour 1 makes way for the hand over colour 2.
        if (ITutorialStep* step = StepOf(panel))
            step->OnStepTutorialFinish(TutorialID::StepFinishItemOne);
        Step_ClickPaintItem2(ColorButtonOf(panel, 2), panel);
    }
    else if (_number == 2)
    {
        GameResponse::OnNumberFinished.Remove(&Tutorial::OnFinishPaintItem);
        FinishGuideMask();
        if (currentTutorialStep)
            currentTutorialStep->OnStepTutorialFinish(TutorialID::StepFinishItemTwo);
        ListenTutorialLevelFinish();
    }
}

void Tutorial::ListenTutorialLevelFinish()
{
    SubscribeOnce(GameResponse::OnTileLayerFinshed, &Tutorial::OnTutorialLevelFinish);
}

void Tutorial::OnTutorialLevelFinish(MapType _type)
{
    // Only the tutorial level's last layer ends the tutorial, not a picture finished elsewhere.
    if (_type != MapType::MapScene2 || !IsRunnigTutorialLevel())
        return;
    // Unsubscribed only once the checks above have passed, so layers finished elsewhere do not use
    // up the wait.
    GameResponse::OnTileLayerFinshed.Remove(&Tutorial::OnTutorialLevelFinish);
    TutorialMgr::Instance()->OnTutorialFinished();
    BaseWindow* panel = GamePlayPanel();
    Step_GoToMap(panel ? panel->GetNode()->FindDeep("NextLv") : nullptr, panel);
}

void Tutorial::Step_GoToMap(Node* item, BaseWindow* rootNode)
{
    if (!IsUIItem(item))
        return;
    ITutorialStep* step = StepOf(rootNode);
    // Replaces the painting step, so later calls through currentTutorialStep reach this window.
    currentTutorialStep = step;
    if (step)
        step->OnStepTutorial(TutorialID::StepGoToMap);
    BaseStep(
        item, rootNode,
        [step](Node*)
        {
            if (step)
                step->OnStepTutorialFinish(TutorialID::StepGoToMap);
        },
        false);
    SetLitTarget(TutorialID::StepGoToMap, item, false);
    // The finishing replay plays first; the gameplay panel brings the mask back when it ends.
    ShowUGUIMask(false);
}

// Has no item and puts up no mask: the first release of the pointer anywhere ends it.
void Tutorial::Step_ClickAnyWhere(BaseWindow* rootNode)
{
    currentTutorialStep = StepOf(rootNode);
    if (currentTutorialStep)
        currentTutorialStep->OnStepTutorial(TutorialID::StepClickMapAnyWhere);
    SubscribeOnce(FrameInput::OnTutorialUpdate, &Tutorial::CheckClickAnyWhere);
    SetLitTarget(TutorialID::StepClickMapAnyWhere, nullptr, false);
}

void Tutorial::CheckClickAnyWhere()
{
    if (!Input::GetMouseButtonUp(0))
        return;
    // Unsubscribes and clears the target before telling the window, which may start the next step
    // from that call.
    FrameInput::OnTutorialUpdate.Remove(&Tutorial::CheckClickAnyWhere);
    ClearLitTarget(nullptr);
    if (currentTutorialStep)
        currentTutorialStep->OnStepTutorialFinish(TutorialID::StepClickMapAnyWhere);
}

// Prefers the window on the panel node remembered by the paint steps, taking its first component
// that is a BaseWindow of whatever class. Once that node is gone or was never set, the UIManager's
// Panel_GamePlay is used, and null comes back when there is no manager.
BaseWindow* Tutorial::GamePlayPanel()
{
    if (Node* node = TutorialState::Get().paintPanel.Get())
        for (const auto& owned : node->Components())
            if (auto* window = dynamic_cast<BaseWindow*>(owned.get()))
                return window;
    UIManager* ui = UIManager::InstanceNotAutoCreate();
    return ui ? ui->GetWindow<Panel_GamePlay>() : nullptr;
}

// Goes by the button's number, not its name or place in the list, so reordering the palette does
// not matter. Null when there is no panel or no button has the number.
Node* Tutorial::ColorButtonOf(BaseWindow* panel, int number)
{
    if (!panel)
        return nullptr;
    std::vector<UIColorBtn*> buttons;
    panel->GetNode()->GetComponentsInChildren(buttons);
    for (UIColorBtn* button : buttons)
        if (button->number == number)
            return button->GetNode();
    return nullptr;
}
