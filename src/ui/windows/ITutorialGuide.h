#pragma once
// What the gameplay and map panels ask of the first-run tutorial. The tutorial sits above the
// windows, so it installs itself here; while none is installed no step is ever due and every
// player counts as past the tutorial level. The windows handed in also implement ITutorialStep.
#include "player/TutorialID.h"

#include <functional>

class BaseWindow;
class Node;

class ITutorialGuide
{
public:
    virtual ~ITutorialGuide() = default;

    static ITutorialGuide* Current() { return current_; }
    // The guide must outlive the windows or be reset to none.
    static void SetCurrent(ITutorialGuide* guide) { current_ = guide; }

    virtual bool CheckTutorialLevelFinish() = 0;
    // The open level is the tutorial's own picture.
    virtual bool IsRunnigTutorialLevel() = 0;
    // Runs `NeedDoTutorial` and answers true when the step is due.
    virtual bool CheckTutorial(TutorialID tutorialID, std::function<void()> NeedDoTutorial) = 0;
    virtual void Step_ClickBigItem(Node* item, BaseWindow* rootNode) = 0;
    virtual void Step_ClickPaintItem1(Node* item, BaseWindow* rootNode) = 0;
    virtual void Step_ClickPaintItem2(Node* item, BaseWindow* rootNode) = 0;
    virtual void Step_ClickAnyWhere(BaseWindow* rootNode) = 0;
    // Subscribes the tutorial's own level-finish check to the finished-layer event.
    virtual void ListenTutorialLevelFinish() = 0;
    virtual void AddHighLight(Node* item, int minOrder) = 0;
    virtual void ShowUGUIMask(bool active) = 0;

private:
    static inline ITutorialGuide* current_ = nullptr;
};
