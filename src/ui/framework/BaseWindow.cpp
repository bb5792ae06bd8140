#include "ui/framework/BaseWindow.h"

#include "engine/core/Application.h"
#include "engine/core/CloneMap.h"
#include "engine/core/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UILayer.h"
#include "ui/framework/FullBleed.h"
#include "ui/framework/UIManager.h"

#include <vector>

void BaseWindow::Hide(bool animate)
{
    if (UIManager* manager = UIManager::InstanceNotAutoCreate())
        manager->HideWindow(this, animate);
}

void BaseWindow::Hide(std::function<void()> onComplete)
{
    if (UIManager* manager = UIManager::InstanceNotAutoCreate())
        manager->HideWindow(this, std::move(onComplete));
}

void BaseWindow::Close(bool animate)
{
    UIManager* manager = UIManager::InstanceNotAutoCreate();
    if (!manager)
        return;
    if (!animate || !m_IsShown)
    {
        manager->DestroyWindow(this);
        return;
    }
    manager->HideWindow(this, [manager, this] { manager->DestroyWindow(this); });
}

void BaseWindow::SetWindowAlpha(float alpha)
{
    if (m_BgAlphaObj)
        m_BgAlphaObj->color = {0, 0, 0, alpha};
}

bool BaseWindow::OpeniPhoneX(UILayer* layer)
{
    const int w = Application::screenWidth();
    const int h = Application::screenHeight();
    if (!layer || w <= 0 || h / w < 2)
        return false;
    RectTransform* rt = layer->GetNode()->GetComponent<RectTransform>();
    if (!rt)
        return false;
    rt->SetOffsetMin(rt->OffsetMin() + Vec2{0, 44});
    rt->SetOffsetMax(rt->OffsetMax() - Vec2{0, 44});
    std::vector<FullBleed*> backdrops;
    layer->GetNode()->GetComponentsInChildren<FullBleed>(backdrops, true);
    for (FullBleed* backdrop : backdrops)
        backdrop->Extend(44);
    isPhoneXDesign = true;
    return true;
}

void BaseWindow::Start()
{
    WireButtons();
}

void BaseWindow::WireButtons()
{
    std::vector<Button*> buttons;
    GetNode()->GetComponentsInChildren<Button>(buttons, true);
    for (Button* button : buttons)
    {
        Node* node = button->GetNode();
        if (node == m_BgMaskObj)
            continue;
        button->onClick.Add(Delegate<>::Keyed(this, 0,
                                              [this, node]
                                              {
                                                  if (!m_IsLock)
                                                      OnClickCollider(node);
                                              }));
    }
}

void BaseWindow::OnDestroy()
{
    OnWindowDestroy();
    if (UIManager* manager = UIManager::InstanceNotAutoCreate())
        manager->Forget(this);
}

void BaseWindow::RemapReferences(const CloneMap& map)
{
    map.RemapInPlace(m_BgMaskObj);
    map.RemapInPlace(m_BgAlphaObj);
}
