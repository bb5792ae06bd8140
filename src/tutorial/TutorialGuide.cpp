/*
 * Passes the windows' calls straight on and holds no state: progress checks go to the TutorialMgr
 * singleton, the rest to Tutorial's static methods.
 */
#include "tutorial/TutorialGuide.h"

#include "tutorial/Tutorial.h"
#include "tutorial/TutorialMgr.h"

// Asking can also change progress, since TutorialMgr first marks the tutorial finished if its
// level is.
bool TutorialGuide::CheckTutorialLevelFinish()
{
    return TutorialMgr::Instance()->CheckTutorialLevelFinish();
}

bool TutorialGuide::IsRunnigTutorialLevel()
{
    return Tutorial::IsRunnigTutorialLevel();
}

// The callback runs before this returns. Do not call it just to ask: a due StepClickMapAnyWhere is
// recorded on the spot.
bool TutorialGuide::CheckTutorial(TutorialID tutorialID, std::function<void()> NeedDoTutorial)
{
    return TutorialMgr::Instance()->CheckTutorial(tutorialID, NeedDoTutorial);
}

void TutorialGuide::Step_ClickBigItem(Node* item, BaseWindow* rootNode)
{
    Tutorial::Step_ClickBigItem(item, rootNode);
}

void TutorialGuide::Step_ClickPaintItem1(Node* item, BaseWindow* rootNode)
{
    Tutorial::Step_ClickPaintItem1(item, rootNode);
}

void TutorialGuide::Step_ClickPaintItem2(Node* item, BaseWindow* rootNode)
{
    Tutorial::Step_ClickPaintItem2(item, rootNode);
}

void TutorialGuide::Step_ClickAnyWhere(BaseWindow* rootNode)
{
    Tutorial::Step_ClickAnyWhere(rootNode);
}

void TutorialGuide::ListenTutorialLevelFinish()
{
    Tutorial::ListenTutorialLevelFinish();
}

void TutorialGuide::AddHighLight(Node* item, int minOrder)
{
    Tutorial::AddHighLight(item, minOrder);
}

void TutorialGuide::ShowUGUIMask(bool active)
{
    Tutorial::ShowUGUIMask(active);
}
