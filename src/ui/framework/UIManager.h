#pragma once
// The window manager: finds or makes the UI root, creates each window class from its UI
// resource on first show, layers windows by type (each type under its own root, draw orders
// from the type's base depth up), adds background masks, runs the show and hide steps and
// gives the top window its key hooks. Windows are reached only through it:
//
//   UIManager::Instance()->ShowWindow<Panel_Map>();
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Node.h"
#include "engine/core/TypeName.h"
#include "shell/base/SceneSingleton.h"
#include "ui/framework/BaseWindow.h"
#include "ui/framework/UIResPathAttribute.h"

#include <functional>
#include <map>
#include <string>
#include <typeindex>
#include <utility>
#include <vector>

class Camera;
class UILayer;

class UIManager : public SceneSingleton<UIManager>
{
public:
    UIManager() { DontDes = true; }

    template <typename T>
    T* ShowWindow(const WindowData& showData = {}, std::function<void()> onComplete = {})
    {
        return static_cast<T*>(ShowWindow(ClassOf<T>(), showData, std::move(onComplete)));
    }
    template <typename T>
    T* GetWindow(bool autoCreateIfNotExist = false, bool autoShowIfNotShown = false)
    {
        BaseWindow* w = Find(std::type_index(typeid(T)));
        if ((!w && autoCreateIfNotExist) || (w && !w->IsShown() && autoShowIfNotShown))
            return ShowWindow<T>();
        return static_cast<T*>(w);
    }
    template <typename T>
    void HideWindow(bool animate = true, const WindowData& hideData = {})
    {
        if (BaseWindow* w = Find(std::type_index(typeid(T))))
            HideWindow(w, animate, hideData);
    }
    void HideWindow(BaseWindow* window, bool animate, const WindowData& hideData = {});
    void HideWindow(BaseWindow* window, std::function<void()> onComplete, const WindowData& hideData = {});
    void DestroyWindow(BaseWindow* window);
    void ResetWindow(BaseWindow* window);

    // The main camera's screen point of `worldPos`, as a world point of the UI camera.
    Vec3 ConvertWorldPosToUIPos(Vec3 worldPos) const;

    // The UI root's interface units that `pixels` screen pixels make on the current screen.
    float PixelsToUnits(float pixels) const;

    Node* UIRoot() const { return m_UIRoot; }
    UILayer* RootLayer() const { return m_RootLayer; }
    Camera* UICamera() const { return m_UICamera; }
    // The root of a window type, made on first use.
    Node* GetWindowRoot(UIWindowType type);
    // The shown window with the greatest MinPanelDepth (the first shown among equals).
    BaseWindow* GetTopWindow();
    // Whether a window of that type is shown.
    bool AnyShown(UIWindowType type) const;
    // The platform's back key went down; the top window hears of it in the next update.
    void OnBackKeyDown() { m_BackKeyDown = true; }

    Event<BaseWindow*> onWindowShown;
    Event<BaseWindow*> onWindowHidden;

    void OnInit() override;
    void Update() override;
    void OnDestroy() override;
    bool WantsUpdate() const override { return true; }

    // Called by a window whose node goes away without DestroyWindow.
    void Forget(BaseWindow* window);

private:
    struct WindowClass
    {
        std::type_index key;
        std::string name;
        std::string path;
        std::function<BaseWindow*(Node&)> getOrAdd;
    };
    template <typename T>
    static WindowClass ClassOf()
    {
        std::string path;
        if constexpr (requires { T::uiResPath.path; })
            path = std::string(T::uiResPath.path);
        return {std::type_index(typeid(T)), std::string(TypeNameOf<T>()), std::move(path),
                [](Node& node) -> BaseWindow*
                {
                    if (T* t = node.GetComponent<T>())
                        return t;
                    return node.AddComponent<T>();
                }};
    }

    BaseWindow* ShowWindow(const WindowClass& cls, const WindowData& showData,
                           std::function<void()> onComplete);
    BaseWindow* Find(std::type_index key) const;
    BaseWindow* CreateWindow(const WindowClass& cls);
    void InitWindow(BaseWindow& window);
    void AdjustDepth(BaseWindow& window);
    void AddBgMask(BaseWindow& window);
    void FinishShow(BaseWindow& window, const WindowData& showData, const std::function<void()>& onComplete);
    void FinishHide(BaseWindow& window, const WindowData& hideData, const std::function<void()>& onComplete);
    void SetupRoot();
    void RegisterExistingWindows();

    Node* m_UIRoot = nullptr;
    UILayer* m_RootLayer = nullptr;
    Camera* m_UICamera = nullptr;
    std::map<UIWindowType, Node*> m_WindowRoots;
    // Insertion-ordered registries keyed by window class.
    std::vector<std::pair<std::type_index, BaseWindow*>> m_AllWindowsDic;
    std::vector<std::pair<std::type_index, BaseWindow*>> m_ShownWindowsDic;
    BaseWindow* m_TopWindow = nullptr;
    bool m_TopWindowDirty = true;
    bool m_BackKeyDown = false;
};
