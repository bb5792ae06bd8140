#pragma once
// A screen of the game. Each window class has one instance, built from its UI resource and
// shown, hidden and layered by UIManager. A window overrides the hooks it needs; they are
// listed in the order of a window's life.
#include "engine/core/Component.h"
#include "ui/framework/UIWindowProperty.h"

#include <any>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>

class Node;
class UIImage;
class UILayer;
class UIManager;

using WindowData = std::any;

class BaseWindow : public Component
{
public:
    // 1-4: creation.
    virtual void OnInitProperty(UIWindowProperty& property) = 0;
    virtual void OnInit() {}
    virtual void OnInitEnd() {}
    virtual void OnAddBgMask(Node* mask) {}
    // 5-10: every show and hide.
    virtual void OnBeforeShow(const WindowData& showData) {}
    virtual void OnShow(const WindowData& showData) {}
    virtual void OnAfterShow(const WindowData& showData) {}
    virtual void OnBeforeHide(const WindowData& hideData) {}
    virtual void OnHide(const WindowData& hideData) {}
    virtual void OnAfterHide(const WindowData& hideData) {}
    // 11-12: a button of the window (windows dispatch on its node's name), the background mask.
    virtual void OnClickCollider(Node* node) {}
    virtual void OnClickBgMask() {}
    // 13-16.
    virtual void OnResetWindow() {}
    virtual void OnRefreshLanguage() {}
    // Every frame and on the back key, for the top window that takes keys only.
    virtual void OnInputKeyUpdate() {}
    virtual void OnAndroidBackDown() {}
    // A window shown for the whole run but mostly invisible lets the keys through while it is.
    virtual bool TakesKeys() const { return true; }
    // The engine's per-frame and destruction calls, forwarded.
    virtual void OnWindowUpdate() {}
    virtual void OnWindowDestroy() {}

    void Hide() { Hide(true); }
    void Hide(bool animate);
    void Hide(std::function<void()> onComplete);
    // Hides, then destroys; without animate it destroys at once.
    void Close(bool animate);
    void Lock() { m_IsLock = true; }
    void UnLock() { m_IsLock = false; }

    bool IsShown() const { return m_IsShown; }
    bool IsLock() const { return m_IsLock; }
    const UIWindowProperty& WindowProperty() const { return m_WindowProperty; }
    bool HasColliderBg() const { return m_BgMaskObj != nullptr; }
    Node* BgMaskObj() const { return m_BgMaskObj; }
    // The mask turns black with this alpha; nothing without a mask.
    void SetWindowAlpha(float alpha);
    // On screens at least twice as tall as wide (integer quotient), insets `layer` by 44 units at
    // the top and the bottom (its FullBleed backdrops still reach the edges); false and nothing
    // otherwise. The margins then follow the screen: a resize that makes it tall adds them, one
    // that makes it short takes them away.
    bool OpeniPhoneX(UILayer* layer);
    // The class name, as logs give it.
    const std::string& WindowName() const { return m_WindowName; }

    // Draw order of the window's lowest UI layer; set when it is prepared for showing.
    int MinPanelDepth = 1;
    bool isPhoneXDesign = false;

    void Start() override;
    void Update() override { OnWindowUpdate(); }
    void OnDestroy() override;
    void RemapReferences(const CloneMap& map) override;

protected:
    // Taps the first shown, tappable button of one of these names under the window, as the player
    // would (its other listeners, the tutorial's among them, hear of it too); false when none is.
    bool PressButton(std::initializer_list<std::string_view> names);

    UIWindowProperty m_WindowProperty;
    bool m_IsShown = false;
    bool m_IsLock = false;
    Node* m_BgMaskObj = nullptr;
    UIImage* m_BgAlphaObj = nullptr;

private:
    friend class UIManager;
    void WireButtons();
    void SetMargins(bool on);
    void OnScreenSizeChanged(int width, int height);
    std::string m_WindowName;
    // The layer OpeniPhoneX was given; its margins are kept in step with the screen.
    UILayer* m_MarginLayer = nullptr;
};
