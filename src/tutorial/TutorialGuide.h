#pragma once
// The tutorial as the windows see it: forwards their questions and step starts to TutorialMgr
// and Tutorial. Installed by Tutorial::Init.
#include "ui/windows/ITutorialGuide.h"

class TutorialGuide final : public ITutorialGuide
{
public:
    bool CheckTutorialLevelFinish() override;
    bool IsRunnigTutorialLevel() override;
    bool CheckTutorial(TutorialID tutorialID, std::function<void()> NeedDoTutorial) override;
    void Step_ClickBigItem(Node* item, BaseWindow* rootNode) override;
    void Step_ClickPaintItem1(Node* item, BaseWindow* rootNode) override;
    void Step_ClickPaintItem2(Node* item, BaseWindow* rootNode) override;
    void Step_ClickAnyWhere(BaseWindow* rootNode) override;
    void ListenTutorialLevelFinish() override;
    void AddHighLight(Node* item, int minOrder) override;
    void ShowUGUIMask(bool active) override;
};
