/*
 * Creates, shows, hides and destroys the windows, one per class, under a shared UI root.
 * ShowWindow finds or builds the window, gives it its draw order and mask, and runs its hooks
 * around an optional entrance animation; HideWindow does the same for the exit. One registry holds
 * the windows that exist, a second those that are shown, and changes to the second mark the cached
 * top window as out of date. A window is locked during its transition, which holds back its clicks
 * and further hide requests until the finishing step unlocks it.
 */
#include "ui/framework/UIManager.h"

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UILayer.h"
#include "engine/ui/UISystem.h"
#include "ui/framework/IWindowAnimation.h"
#include "ui/framework/IWindowInitListener.h"

#include <algorithm>
#include <stdexcept>

namespace
{
RectTransform* Stretch(Node& node)
{
    RectTransform* rt = node.GetComponent<RectTransform>();
    if (!rt)
        rt = node.AddComponent<RectTransform>();
    // Anchored to all four corners with no size of its own, the node fills its parent and follows
    // it when the size changes.
    rt->SetAnchors({0, 0}, {1, 1});
    rt->SetPivot({0.5f, 0.5f});
    rt->SetSizeDelta({0, 0});
    rt->SetAnchoredPosition({0, 0});
    return rt;
}

// Finds an entry by the window itself, for callers that hold a pointer and not the class key.
// Works on either registry.
template <typename Registry>
auto FindEntry(Registry& registry, const BaseWindow* window)
{
    return std::find_if(registry.begin(), registry.end(),
                        [window](const auto& e) { return e.second == window; });
}
} // namespace

void UIManager::OnInit()
{
    SetupRoot();
    RegisterExistingWindows();
}

void UIManager::OnDestroy()
{
    SceneSingleton<UIManager>::OnDestroy();
    // Only the lists are emptied here; the windows belong to their nodes.
    m_AllWindowsDic.clear();
    m_ShownWindowsDic.clear();
    m_TopWindow = nullptr;
}

// Looks for a node of the known name, then for a scene root holding a root layer, and only then
// loads the prefab. Throws when all three fail or the root has no layer, as the rest of the class
// relies on both.
void UIManager::SetupRoot()
{
    Scene& scene = Engine::Current().GetScene();
    m_UIRoot = scene.Find("UI Root");
    if (!m_UIRoot)
        for (const auto& root : scene.Roots())
            if (UILayer* layer = root->GetComponentInChildren<UILayer>(true); layer && layer->IsRoot())
            {
                m_UIRoot = layer->GetNode();
                break;
            }
    if (!m_UIRoot)
        if (const Node* prefab = Resources::LoadPrefab(UIResourceDefine::uiRootPrefabPath))
        {
            m_UIRoot = Instantiate(*prefab, scene);
            // Gives the new root the name the search at the top of this method looks for.
            m_UIRoot->SetName("UI Root");
        }
    if (!m_UIRoot)
        throw std::runtime_error("UIManager : Can not find UIRoot!");
    m_RootLayer = m_UIRoot->GetComponent<UILayer>();
    if (!m_RootLayer)
        throw std::runtime_error("UIManager : Can not find the root UI layer of UIRoot!");
    m_UIRoot->dontDestroyOnLoad = true;

    if (Node* cameraNode = m_UIRoot->Find("UICamera"))
        m_UICamera = cameraNode->GetComponent<Camera>();
    // Without a child named UICamera, the first direct child with a camera serves; the loop ends
    // as soon as one is found.
    for (size_t i = 0; !m_UICamera && i < m_UIRoot->ChildCount(); ++i)
        m_UICamera = m_UIRoot->Child(i)->GetComponent<Camera>();
    // A camera already set on the layer is kept.
    if (!m_RootLayer->worldCamera)
        m_RootLayer->worldCamera = m_UICamera;
}

// Takes over windows already placed under the UI root. They get their properties, and active ones
// also a draw order and a mask, but OnInit and the show hooks are not called for them.
void UIManager::RegisterExistingWindows()
{
    std::vector<BaseWindow*> windows;
    m_UIRoot->GetComponentsInChildren<BaseWindow>(windows, true);
    for (BaseWindow* w : windows)
    {
        // The key is the window's actual class, not BaseWindow. Of several windows of one class
        // the first is registered and the others are skipped.
        const std::type_index key(typeid(*w));
        if (Find(key))
            continue;
        if (w->m_WindowName.empty())
            w->m_WindowName = w->GetNode()->Name();
        // Comes before AdjustDepth and AddBgMask, which read the window type and mask mode it
        // fills in.
        w->OnInitProperty(w->m_WindowProperty);
        m_AllWindowsDic.emplace_back(key, w);
        if (w->GetNode()->ActiveInHierarchy())
        {
            AdjustDepth(*w);
            AddBgMask(*w);
            w->m_IsShown = true;
            m_ShownWindowsDic.emplace_back(key, w);
        }
    }
    m_TopWindowDirty = true;
}

Node* UIManager::GetWindowRoot(UIWindowType type)
{
    // Each type's root is made on first use and reused from then on.
    if (auto it = m_WindowRoots.find(type); it != m_WindowRoots.end())
        return it->second;
    Node* root = m_UIRoot->CreateChild(std::string(UIWindowTypeName(type)) + "Root");
    Stretch(*root);
    m_WindowRoots[type] = root;
    return root;
}

BaseWindow* UIManager::Find(std::type_index key) const
{
    for (const auto& [k, w] : m_AllWindowsDic)
        if (k == key)
            return w;
    return nullptr;
}

BaseWindow* UIManager::ShowWindow(const WindowClass& cls, const WindowData& showData,
                                  std::function<void()> onComplete)
{
    BaseWindow* window = Find(cls.key);
    // A window already shown is returned as it is: the new showData is not delivered and
    // onComplete is not called. This also covers one still in its entrance or exit, as m_IsShown
    // stays true through both.
    if (window && window->m_IsShown)
        return window;
    if (!window)
    {
        window = CreateWindow(cls);
        if (!window)
        {
            Log::Error("CreateWindow() failed! window = {0}", cls.name);
            return nullptr;
        }
    }
    // Reached by a window that was locked while hidden; it is returned without being shown and
    // onComplete is not called.
    if (window->m_IsLock)
        return window;

    AdjustDepth(*window);
    AddBgMask(*window);

    window->OnBeforeShow(showData);
    // Both flags are set before the node wakes up, so a ShowWindow call from inside OnShow returns
    // at once and clicks are held back until FinishShow.
    window->m_IsShown = true;
    window->m_IsLock = true;
    window->GetNode()->SetActive(true);
    window->OnShow(showData);

    // The animation may end long after this call has returned, so the lambda keeps its own copies
    // of showData and onComplete. Without an animation the show is finished before returning.
    if (auto* animated = dynamic_cast<IWindowAnimation*>(window))
        animated->EnterAnimation(showData, [this, window, showData, onComplete]
                                 { FinishShow(*window, showData, onComplete); });
    else
        FinishShow(*window, showData, onComplete);
    return window;
}

void UIManager::FinishShow(BaseWindow& window, const WindowData& showData,
                           const std::function<void()>& onComplete)
{
    // Unlocked before the hook runs, as OnAfterShow may already need a window that responds.
    window.m_IsLock = false;
    window.OnAfterShow(showData);
    const std::type_index key(typeid(window));
    if (FindEntry(m_ShownWindowsDic, &window) == m_ShownWindowsDic.end())
        m_ShownWindowsDic.emplace_back(key, &window);
    m_TopWindowDirty = true;
    Log::Info("window {0} shown", window.m_WindowName);
    if (onComplete)
        onComplete();
    // Listeners hear of the window after the caller's own completion has run.
    onWindowShown.Invoke(&window);
}

BaseWindow* UIManager::CreateWindow(const WindowClass& cls)
{
    if (cls.path.empty())
    {
        Log::Error("can't get windowPrefabPath from Attribute! windowId = {0}", cls.name);
        return nullptr;
    }
    const Node* prefab = Resources::LoadPrefab(cls.path);
    if (!prefab)
    {
        Log::Error("Loaded window prefab is null! window = {0}, prefabPath = {1}", cls.name, cls.path);
        return nullptr;
    }
    // The window's type is only known once it is made, so it is built under the UI root first.
    Node* node = Instantiate(*prefab, m_UIRoot);
    // Uses the window component the prefab has, or adds one.
    BaseWindow* window = cls.getOrAdd(*node);
    window->m_WindowName = cls.name;
    InitWindow(*window);

    // The type comes from OnInitProperty, so the move to the type's root has to follow InitWindow.
    node->SetParent(GetWindowRoot(window->m_WindowProperty.windowType));
    node->SetLocalPosition({0, 0, 0});
    // Registered before OnInitEnd and the listeners, so a lookup made from them finds this window
    // instead of building a second one.
    m_AllWindowsDic.emplace_back(cls.key, window);
    window->OnInitEnd();
    std::vector<IWindowInitListener*> listeners;
    node->GetComponentsInChildren<IWindowInitListener>(listeners, true);
    for (IWindowInitListener* l : listeners)
        l->OnWindowInit(*window);
    return window;
}

void UIManager::InitWindow(BaseWindow& window)
{
    // The baseline AdjustDepth compares against: a window whose computed depth is also 1 keeps the
    // orders from its prefab.
    window.MinPanelDepth = 1;
    const UILayer* own = window.GetNode()->GetComponent<UILayer>();
    if (!own || !own->overrideSorting)
        Log::Warning("window {0} has no UI layer with its own draw order", window.m_WindowName);
    // The properties come first so that OnInit can read them, and the texts are filled in once
    // OnInit has set the window up.
    window.OnInitProperty(window.m_WindowProperty);
    window.OnInit();
    window.OnRefreshLanguage();
}

// Puts the window above the active layers of the same type, but never below the type's own numeric
// value. With a type value of 100 and 104 as the highest other layer it starts at 105; with no
// other layer it starts at 100.
void UIManager::AdjustDepth(BaseWindow& window)
{
    Node* typeRoot = GetWindowRoot(window.m_WindowProperty.windowType);
    std::vector<UILayer*> others;
    typeRoot->GetComponentsInChildren<UILayer>(others, false);
    int highest = -1;
    bool any = false;
    for (const UILayer* l : others)
        if (!l->GetNode()->IsChildOf(window.GetNode()))
        {
            highest = any ? std::max(highest, l->sortingOrder) : l->sortingOrder;
            any = true;
        }
    const int d = std::max(any ? highest + 1 : 0, static_cast<int>(window.m_WindowProperty.windowType));
    if (d == window.MinPanelDepth)
        return;
    std::vector<UILayer*> own;
    window.GetNode()->GetComponentsInChildren<UILayer>(own, true);
    // Layers are renumbered without gaps in their present order, the stable sort keeping equal
    // ones as they were found: 2, 5, 5 from depth 105 become 105, 106, 107. Inactive layers are
    // included, so one switched on later fits in.
    std::stable_sort(own.begin(), own.end(),
                     [](const UILayer* a, const UILayer* b) { return a->sortingOrder < b->sortingOrder; });
    int order = d;
    for (UILayer* l : own)
    {
        l->overrideSorting = true;
        l->sortingOrder = order++;
    }
    window.MinPanelDepth = d;
}

void UIManager::AddBgMask(BaseWindow& window)
{
    const UIWindowProperty& p = window.m_WindowProperty;
    // The mask is made once and kept through later shows; making it again would add a second click
    // listener.
    if (window.m_BgMaskObj || p.bgMaskMode == UIWindowBgMaskMode::None)
        return;
    // A prefab may bring its own node of this name, which then keeps its place and size.
    Node* mask = window.GetNode()->FindDeep("_WindowBg");
    if (!mask)
    {
        std::vector<UILayer*> layers;
        window.GetNode()->GetComponentsInChildren<UILayer>(layers, true);
        // Placed as first child of the lowest layer, the mask is drawn behind the window's
        // content. A window without layers holds it directly.
        const auto lowest = std::min_element(layers.begin(), layers.end(),
                                             [](const UILayer* a, const UILayer* b)
                                             { return a->sortingOrder < b->sortingOrder; });
        Node* parent = lowest != layers.end() ? (*lowest)->GetNode() : window.GetNode();
        mask = parent->CreateChild("_WindowBg");
        mask->SetAsFirstSibling();
        Stretch(*mask);
    }
    UIImage* image = mask->GetComponent<UIImage>();
    if (!image)
        image = mask->AddComponent<UIImage>();
    // In modes other than Black the mask is fully transparent but still catches taps, which keeps
    // them from what lies beneath.
    image->color = {0, 0, 0, p.bgMaskMode == UIWindowBgMaskMode::Black ? p.bgMaskAlpha : 0.0f};
    image->raycastTarget = true;
    Button* button = mask->GetComponent<Button>();
    if (!button)
        button = mask->AddComponent<Button>();
    if (!button)
    {
        Log::Error("AddColliderBgForWindow() failed! window = {0}", window.m_WindowName);
        return;
    }
    BaseWindow* w = &window;
    button->onClick.Add(Delegate<>::Keyed(w, 1,
                                          [w]
                                          {
                                              if (!w->m_IsLock)
                                                  w->OnClickBgMask();
                                          }));
    // BaseWindow::WireButtons compares against this node to leave the mask's button out of
    // OnClickCollider.
    window.m_BgMaskObj = mask;
    window.m_BgAlphaObj = image;
    window.OnAddBgMask(mask);
}

void UIManager::HideWindow(BaseWindow* window, bool animate, const WindowData& hideData)
{
    // A locked window refuses the request, so a hide asked for during the entrance is dropped, not
    // queued.
    if (!window || !window->m_IsShown || window->m_IsLock)
        return;
    window->OnBeforeHide(hideData);
    window->m_IsLock = true;
    auto* animated = animate ? dynamic_cast<IWindowAnimation*>(window) : nullptr;
    if (animated)
        animated->ExitAnimation(hideData, [this, window, hideData] { FinishHide(*window, hideData, {}); });
    else
        FinishHide(*window, hideData, {});
}

// Always plays the exit animation when the window has one. If the request is refused, onComplete
// is dropped with it.
void UIManager::HideWindow(BaseWindow* window, std::function<void()> onComplete, const WindowData& hideData)
{
    if (!window || !window->m_IsShown || window->m_IsLock)
        return;
    window->OnBeforeHide(hideData);
    window->m_IsLock = true;
    if (auto* animated = dynamic_cast<IWindowAnimation*>(window))
        animated->ExitAnimation(hideData, [this, window, hideData, onComplete]
                                { FinishHide(*window, hideData, onComplete); });
    else
        FinishHide(*window, hideData, onComplete);
}

void UIManager::FinishHide(BaseWindow& window, const WindowData& hideData,
                           const std::function<void()>& onComplete)
{
    // OnHide still sees an active node; OnAfterHide runs once it is inactive and unlocked.
    window.OnHide(hideData);
    window.GetNode()->SetActive(false);
    window.m_IsShown = false;
    window.m_IsLock = false;
    window.OnAfterHide(hideData);
    if (auto it = FindEntry(m_ShownWindowsDic, &window); it != m_ShownWindowsDic.end())
        m_ShownWindowsDic.erase(it);
    m_TopWindowDirty = true;
    // Runs after the window has left the shown list, so the completion may destroy it, as
    // BaseWindow::Close does.
    if (onComplete)
        onComplete();
    onWindowHidden.Invoke(&window);
}

void UIManager::DestroyWindow(BaseWindow* window)
{
    auto it = window ? FindEntry(m_AllWindowsDic, window) : m_AllWindowsDic.end();
    if (it == m_AllWindowsDic.end())
    {
        Log::Error("the window is not exist, can't destroy it! window = {0}",
                   window ? window->GetNode()->Name() : std::string("null"));
        return;
    }
    // Forgotten before it is destroyed, so no lookup returns a window on its way out.
    Forget(window);
    Destroy(window->GetNode());
}

void UIManager::ResetWindow(BaseWindow* window)
{
    if (!window || FindEntry(m_AllWindowsDic, window) == m_AllWindowsDic.end())
    {
        Log::Error("the window is not exist, can't reset it! window = {0}",
                   window ? window->GetNode()->Name() : std::string("null"));
        return;
    }
    window->OnResetWindow();
}

// May be called more than once for a window: DestroyWindow calls it and BaseWindow::OnDestroy
// calls it again, when it finds nothing to erase.
void UIManager::Forget(BaseWindow* window)
{
    if (auto it = FindEntry(m_AllWindowsDic, window); it != m_AllWindowsDic.end())
        m_AllWindowsDic.erase(it);
    if (auto it = FindEntry(m_ShownWindowsDic, window); it != m_ShownWindowsDic.end())
        m_ShownWindowsDic.erase(it);
    if (m_TopWindow == window)
        m_TopWindow = nullptr;
    m_TopWindowDirty = true;
}

// The answer is cached until the shown set changes. On equal depth the window met first stays on
// top.
BaseWindow* UIManager::GetTopWindow()
{
    if (!m_TopWindowDirty)
        return m_TopWindow;
    m_TopWindow = nullptr;
    for (const auto& [key, w] : m_ShownWindowsDic)
        if (!m_TopWindow || w->MinPanelDepth > m_TopWindow->MinPanelDepth)
            m_TopWindow = w;
    m_TopWindowDirty = false;
    return m_TopWindow;
}

bool UIManager::AnyShown(UIWindowType type) const
{
    for (const auto& [key, w] : m_ShownWindowsDic)
        if (w->WindowProperty().windowType == type)
            return true;
    return false;
}

void UIManager::Update()
{
    // A back press can come from the stored flag or from the input itself. The flag is cleared at
    // once, so a press with no window to take it is lost instead of reaching a later one.
    const bool back = m_BackKeyDown || Input::State().BackKeyWentDown();
    m_BackKeyDown = false;
    // GetTopWindow does not serve here, as it also counts windows that let the keys through.
    BaseWindow* top = nullptr;
    for (const auto& [key, w] : m_ShownWindowsDic)
        if (w->TakesKeys() && (!top || w->MinPanelDepth > top->MinPanelDepth))
            top = w;
    if (!top)
        return;
    if (back)
    {
        Log::Info("back key to window {0}", top->WindowName());
        top->OnAndroidBackDown();
    }
    top->OnInputKeyUpdate();
}

// Divides by the canvas scale: 300 pixels at factor 1.5 are 200 units. Without a scaler, or with a
// factor that is not positive, the pixels come back unchanged.
float UIManager::PixelsToUnits(float pixels) const
{
    const CanvasScaler* scaler = m_UIRoot ? m_UIRoot->GetComponent<CanvasScaler>() : nullptr;
    const float factor =
        scaler ? scaler->ScaleFactor(Application::screenWidth(), Application::screenHeight()) : 1.0f;
    return factor > 0 ? pixels / factor : pixels;
}

Vec3 UIManager::ConvertWorldPosToUIPos(Vec3 worldPos) const
{
    const Camera* world = Camera::main();
    // Without both cameras there is nothing to convert between, and the world position is returned
    // as it came.
    if (!world || !m_UICamera)
        return worldPos;
    Vec3 ui = UISystem::ConvertWorldPosToUIPos(*world, *m_UICamera, worldPos);
    // The depth from the conversion is replaced by the root's, so the point lies in the plane of
    // the UI.
    ui.z = m_UIRoot ? m_UIRoot->Position().z : 0;
    return ui;
}
