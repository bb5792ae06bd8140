#pragma once
// The common tip window: one panel per tip type over a dimmed screen. It holds one pending
// answer at a time; a new tip replaces the one on screen, whose answer is then never given.
#include "ui/framework/BaseWindow.h"
#include "ui/framework/UIResPathAttribute.h"
#include "ui/windows/CommonTipType.h"
#include "ui/windows/PopInfo.h"

#include <functional>
#include <map>

class TipItem;

class Panel_Pop : public ComponentOf<Panel_Pop, BaseWindow>
{
public:
    static constexpr UIResPathAttribute uiResPath{"UIPrefabs/Windows/Pop/Panel_Pop"};

    void OnInitProperty(UIWindowProperty& property) override;
    void OnInit() override;
    void OnClickCollider(Node* node) override;
    // The back key: the tip's cancel (or, when it has none, its OK).
    void OnAndroidBackDown() override;

    void ShowTip(CommonTipType type, std::function<void(bool)> callBack);
    // Gives the answer, then closes every panel and the window.
    void OnFinished(bool ok);

    std::map<CommonTipType, TipItem*> tipGos;
    PopInfo mPopInfo;
    std::function<void(bool)> callBack;
    CommonTipType currentTipType = CommonTipType::None;

private:
    void OnClickWatchAd();
};
