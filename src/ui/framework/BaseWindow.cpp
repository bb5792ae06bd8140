/*
 * Gives windows their common behaviour: button clicks are passed to OnClickCollider, hide and
 * close requests go to UIManager, and tall screens get margins at the top and bottom. Start wires
 * the buttons; OnDestroy undoes the screen subscription and takes the window off the manager's
 * lists. Requests do nothing when there is no manager.
 */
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

namespace
{
// Searches depth first, a node before its children. A hidden node rules out everything below it,
// while a button that is not interactable is passed over and its children are still searched.
Button* ShownButton(Node* node, std::string_view name)
{
    if (!node->ActiveInHierarchy())
        return nullptr;
    if (Button* button = node->GetComponent<Button>(); button && button->interactable && node->Name() == name)
        return button;
    for (size_t i = 0; i < node->ChildCount(); ++i)
        if (Button* found = ShownButton(node->Child(i), name))
            return found;
    return nullptr;
}
} // namespace

bool BaseWindow::PressButton(std::initializer_list<std::string_view> names)
{
    // The order of the names is their priority: with {"OK", "Close"} a shown OK anywhere wins over
    // a Close that comes earlier in the tree.
    for (std::string_view name : names)
        if (Button* button = ShownButton(GetNode(), name))
        {
            button->Click();
            return true;
        }
    return false;
}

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
    // HideWindow ignores a window that is not shown and would never run the completion, so such a
    // window is destroyed directly.
    if (!animate || !m_IsShown)
    {
        manager->DestroyWindow(this);
        return;
    }
    // Destroying in the completion lets an exit animation play out. A locked window refuses the
    // hide and so stays.
    manager->HideWindow(this, [manager, this] { manager->DestroyWindow(this); });
}

void BaseWindow::SetWindowAlpha(float alpha)
{
    if (m_BgAlphaObj)
        m_BgAlphaObj->color = {0, 0, 0, alpha};
}

namespace
{
// Tall phones keep their notch and home bar clear: screens at least twice as tall as wide.
bool IsTallScreen(int width, int height)
{
    // The quotient is an integer: 2400 / 1080 gives 2 and counts as tall, 1920 / 1080 gives 1 and
    // does not.
    return width > 0 && height / width >= 2;
}
constexpr float kTallMargin = 44;
} // namespace

bool BaseWindow::OpeniPhoneX(UILayer* layer)
{
    if (!layer || !layer->GetNode()->GetComponent<RectTransform>())
        return false;
    // A layer already set means the subscription exists; OnDestroy goes by the same test.
    if (!m_MarginLayer)
        Application::OnScreenSizeChanged().Add(this, &BaseWindow::OnScreenSizeChanged);
    m_MarginLayer = layer;
    SetMargins(IsTallScreen(Application::screenWidth(), Application::screenHeight()));
    return isPhoneXDesign;
}

void BaseWindow::OnScreenSizeChanged(int width, int height)
{
    SetMargins(IsTallScreen(width, height));
}

void BaseWindow::SetMargins(bool on)
{
    // isPhoneXDesign records whether the margins are in, so repeated resizes neither add them
    // twice nor take away what was never added.
    if (on == isPhoneXDesign || !m_MarginLayer)
        return;
    const float margin = on ? kTallMargin : -kTallMargin;
    RectTransform* rt = m_MarginLayer->GetNode()->GetComponent<RectTransform>();
    rt->SetOffsetMin(rt->OffsetMin() + Vec2{0, margin});
    rt->SetOffsetMax(rt->OffsetMax() - Vec2{0, margin});
    std::vector<FullBleed*> backdrops;
    // Inactive backdrops are included, so one shown later already has the right size.
    m_MarginLayer->GetNode()->GetComponentsInChildren<FullBleed>(backdrops, true);
    for (FullBleed* backdrop : backdrops)
        backdrop->Extend(margin);
    isPhoneXDesign = on;
}

void BaseWindow::Start()
{
    WireButtons();
}

void BaseWindow::WireButtons()
{
    // Covers the buttons present at Start, inactive ones too; a button added later is not wired
    // here.
    std::vector<Button*> buttons;
    GetNode()->GetComponentsInChildren<Button>(buttons, true);
    for (Button* button : buttons)
    {
        Node* node = button->GetNode();
        // The mask's clicks go to OnClickBgMask instead, wired by UIManager::AddBgMask.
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
    if (m_MarginLayer)
        Application::OnScreenSizeChanged().Remove(this, &BaseWindow::OnScreenSizeChanged);
    OnWindowDestroy();
    // Covers a window destroyed by other ways than DestroyWindow; after that one there is nothing
    // left to erase.
    if (UIManager* manager = UIManager::InstanceNotAutoCreate())
        manager->Forget(this);
}

void BaseWindow::RemapReferences(const CloneMap& map)
{
    map.RemapInPlace(m_BgMaskObj);
    map.RemapInPlace(m_BgAlphaObj);
    map.RemapInPlace(m_MarginLayer);
}
