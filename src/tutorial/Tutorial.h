#pragma once
// The first-run tutorial's driver: the dark masks that leave one element lit and tappable, the
// lit frame over a level of the world map, the step transitions and the per-frame waits for a
// tap. The windows taking part show their own hands and hints through ITutorialStep;
// TutorialMgr decides which steps are due.
#include "engine/render/DrawList.h"
#include "player/TutorialID.h"
#include "shell/base/MapType.h"

#include <functional>
#include <optional>

class BaseWindow;
class ITutorialStep;
class Node;

class Tutorial
{
public:
    using ClickAction = std::function<void(Node* clicked)>;

    // What the player is asked to tap right now.
    struct LitTarget
    {
        TutorialID step = TutorialID::StepClickBigMap;
        // The lit element (for the world map, the lit frame); none when any tap will do.
        Node* node = nullptr;
        // Screen pixels, origin bottom-left; the whole screen when any tap will do.
        ScreenRect screen;
        // False while the step waits before it can be tapped (the replay before the way back).
        bool tappable = true;
    };

    // The window of the running step, when the step sets it.
    static inline ITutorialStep* currentTutorialStep = nullptr;

    // Makes the three overlays (hidden) and installs the tutorial's hooks in the windows and the
    // world map. Safe to call again: overlays that still exist are kept.
    static void Init();
    // Drops every subscription, hook and overlay link; for the end of a run and for tests.
    static void Clear();
    static bool IsRunnigTutorialLevel();

    static Node* BlackUGUImask();
    static Node* BlackSpriteMask();
    static Node* smallItemHighLight();

    // Masks and highlights.
    static void ActiveGuideMask(Node* guidePanel);
    static void FinishGuideMask();
    static void ShowUGUIMask(bool active);
    static void AddHighLight(Node* item, int minOrder);
    static void RemoveHighLight(Node* item);
    static void BaseStep(Node* item_HighLight, BaseWindow* rootNode, ClickAction onClick,
                         bool manulFinishGuide);

    // The steps, in the order a new player meets them.
    static void Step_ClickBigItem(Node* item, BaseWindow* rootNode);
    static void Step_ClickSmallItem(Node* item, BaseWindow* rootNode);
    static void Step_ClickPaintItem1(Node* item, BaseWindow* rootNode);
    static void Step_ClickPaintItem2(Node* item, BaseWindow* rootNode);
    static void Step_GoToMap(Node* item, BaseWindow* rootNode);
    static void Step_ClickAnyWhere(BaseWindow* rootNode);

    // Per-frame waits, run from the boot's tutorial update list.
    static void CheckClickSmallItem();
    static void CheckClickAnyWhere();
    // Hub event handlers.
    static void OnFinishPaintItem(MapType _mapType, int _number);
    static void OnTutorialLevelFinish(MapType _type);
    // Subscribes the level-finish check once, however often it is asked.
    static void ListenTutorialLevelFinish();
    static void OnClickSmallItem();

    // For a player bot and for tests.
    static std::optional<LitTarget> CurrentLitTarget();

private:
    static bool IsUIItem(Node* item);
    static void SetLitTarget(TutorialID step, Node* node, bool world);
    static void ClearLitTarget(const Node* node);
    static BaseWindow* GamePlayPanel();
    static Node* ColorButtonOf(BaseWindow* panel, int number);
};
