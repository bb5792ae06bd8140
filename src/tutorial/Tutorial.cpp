/*
 * Lays a dark mask over a window, lifts one element above it and listens for the tap on that
 * element. Init makes the overlays and installs the hooks; BaseStep joins ActiveGuideMask,
 * AddHighLight and a click listener, and RemoveHighLight and FinishGuideMask undo them. They share
 * TutorialState::Get(), which holds the overlay links, an entry per lit element with what must be
 * restored, the current target, and maskRun, a counter that tells a newer mask from an older one.
 * CurrentLitTarget only reads that state and turns the target into a screen rectangle.
 */
#include "tutorial/Tutorial.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/render/Camera.h"
#include "engine/render/FrameOutline.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UILayer.h"
#include "engine/ui/UISystem.h"
#include "painting/GameMgr.h"
#include "shell/base/FrameInput.h"
#include "shell/base/GameResponse.h"
#include "tutorial/TutorialComponents.h"
#include "tutorial/TutorialGuide.h"
#include "tutorial/TutorialMgr.h"
#include "tutorial/TutorialState.h"
#include "ui/framework/BaseWindow.h"
#include "ui/framework/UIManager.h"
#include "ui/windows/ITutorialGuide.h"
#include "ui/windows/Panel_Fixed.h"
#include "ui/windows/Panel_Map.h"
#include "worldmap/runtime/MapMgr.h"

#include <algorithm>
#include <array>

namespace
{
// Identifies the tutorial's click listener on a button, per lit item.
constexpr int kClickTag = 0x7475;

// Returns null after logging when the prefab cannot be loaded, so users of the overlays check for
// a missing node. A new overlay starts hidden and is marked to outlive a scene change.
Node* MakeOverlay(const char* path)
{
    const Node* prefab = Resources::LoadPrefab(path);
    if (!prefab)
    {
        Log::Error("Tutorial: the overlay resource \"{0}\" cannot be loaded: {1}", path,
                   Resources::Prefabs().LastError());
        return nullptr;
    }
    Node* node = Instantiate(*prefab, Engine::Current().GetScene());
    node->dontDestroyOnLoad = true;
    node->SetActive(false);
    return node;
}

// Makes the overlay only when the link holds no living node, so Init and ActiveGuideMask can both
// call this without creating a second one.
void Ensure(NodeLink& link, const char* path)
{
    if (!link.Alive())
        link = NodeLink(MakeOverlay(path));
}

// The item and kClickTag together identify the listener, so it can be removed later without
// keeping the closure itself.
Delegate<> ClickDelegate(Node* item, Tutorial::ClickAction action = {})
{
    return Delegate<>::Keyed(item, kClickTag,
                             [item, action = std::move(action)]
                             {
                                 if (action)
                                     action(item);
                             });
}

// Equal to the listener ClickDelegate made for the same item; for removing it.
Delegate<> ClickKey(const Node* item)
{
    return Delegate<>::Keyed(item, kClickTag, [] {});
}

// The map window is looked up inside the callback, so that happens only when the step is due.
void WorldMapHook(Node* firstLevelBase)
{
    TutorialMgr::Instance()->CheckTutorial(
        TutorialID::StepClickSmallMap, [firstLevelBase]
        { Tutorial::Step_ClickSmallItem(firstLevelBase, UIManager::Instance()->GetWindow<Panel_Map>()); });
}

// The mask reaches the screen's edges even where its window is inset from them (the tall-screen
// margins): stretched over the window and grown by the window's distance to the root canvas.
void CoverScreen(Node& mask, Node& panel)
{
    auto* rect = mask.GetComponent<RectTransform>();
    const auto* panelRect = panel.GetComponent<RectTransform>();
    const UILayer* layer = panel.GetComponentInParent<UILayer>();
    UILayer* root = layer ? const_cast<UILayer*>(layer)->RootLayer() : nullptr;
    const auto* rootRect = root ? root->GetNode()->GetComponent<RectTransform>() : nullptr;
    if (!rect || !panelRect || !rootRect)
        return;
    // Corners 0 and 2 serve as the lower and upper ends of the screen, brought into the panel's
    // own space so that they can be compared with its rectangle.
    const std::array<Vec3, 4> screen = rootRect->WorldCorners();
    const Vec3 lo = panel.InverseTransformPoint(screen[0]);
    const Vec3 hi = panel.InverseTransformPoint(screen[2]);
    const UIRect own = panelRect->Rect();
    rect->SetAnchorMin({0, 0});
    rect->SetAnchorMax({1, 1});
    // With anchors at 0 and 1, offsets count from the panel's edges. A panel spanning x -500 to
    // 500 on a screen spanning -540 to 540 gets -40 and 40. Clamping at zero keeps the mask from
    // ever being smaller than the panel.
    rect->SetOffsetMin({std::min(0.0f, lo.x - own.x), std::min(0.0f, lo.y - own.y)});
    rect->SetOffsetMax({std::max(0.0f, hi.x - own.Max().x), std::max(0.0f, hi.y - own.Max().y)});
}

// Starts from the first point, not from zero, so the origin is not drawn into the box. Points (10,
// 20) and (30, 50) give x 10, y 20, width 20, height 30.
ScreenRect BoundsOf(const std::vector<Vec2>& points)
{
    if (points.empty())
        return {};
    float x0 = points[0].x, x1 = x0, y0 = points[0].y, y1 = y0;
    for (Vec2 p : points)
        x0 = std::min(x0, p.x), x1 = std::max(x1, p.x), y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
    return {x0, y0, x1 - x0, y1 - y0};
}
} // namespace

TutorialState::State& TutorialState::Get()
{
    static State state;
    return state;
}

// Entries of destroyed nodes are passed over. The result points into the shared list, so do not
// hold it across AddHighLight or RemoveHighLight, which erase entries.
TutorialState::LitItem* TutorialState::Find(const Node* item)
{
    for (LitItem& lit : Get().lit)
        if (lit.item.Is(item) && lit.item.Alive())
            return &lit;
    return nullptr;
}

void Tutorial::Init()
{
    // The component types must be registered before the overlay prefabs that use them are loaded.
    TutorialComponents::Register();
    TutorialState::State& s = TutorialState::Get();
    Ensure(s.uguiMask, "Tutorial/UGUIMask");
    Ensure(s.spriteMask, "Tutorial/SpriteMask");
    Ensure(s.highLight, "Tutorial/SmallItemHighLight");
    // Keeps the prefab's own mask colour, which ActiveGuideMask puts back at the start of a step.
    if (Node* mask = s.uguiMask.Get())
        if (auto* image = mask->GetComponent<UIImage>())
            s.uguiMaskColor = image->color;

    // Static because the windows keep a pointer to it after Init returns.
    static TutorialGuide guide;
    ITutorialGuide::SetCurrent(&guide);
    Panel_Fixed::IsRunnigTutorialLevel = &Tutorial::IsRunnigTutorialLevel;
    MapMgr::Instance()->SetTutorialHook(&WorldMapHook);
}

void Tutorial::Clear()
{
    GameResponse::OnNumberFinished.Remove(&Tutorial::OnFinishPaintItem);
    GameResponse::OnTileLayerFinshed.Remove(&Tutorial::OnTutorialLevelFinish);
    FrameInput::OnTutorialUpdate.Remove(&Tutorial::CheckClickSmallItem);
    FrameInput::OnTutorialUpdate.Remove(&Tutorial::CheckClickAnyWhere);
    // A guide of another type, installed by someone else, is left in place.
    if (ITutorialGuide::Current() && dynamic_cast<TutorialGuide*>(ITutorialGuide::Current()))
        ITutorialGuide::SetCurrent(nullptr);
    Panel_Fixed::IsRunnigTutorialLevel = nullptr;
    // Asks for the existing manager only, so that clearing does not create one.
    if (MapMgr* map = MapMgr::InstanceNotAutoCreate())
        map->SetTutorialHook(nullptr);
    // Listeners go before the state is reset, since the entries are what lead to them. The stored
    // key still identifies a listener when the item is gone but its button lives on.
    for (const TutorialState::LitItem& lit : TutorialState::Get().lit)
        if (lit.button && lit.buttonNode.Alive())
            lit.button->onClick.Remove(ClickKey(lit.key));
    TutorialState::Get() = {};
    currentTutorialStep = nullptr;
}

bool Tutorial::IsRunnigTutorialLevel()
{
    const MapRecord* record = GameMgr::Instance ? GameMgr::Instance->GetMapRecord() : nullptr;
    return record && record->levelName == TutorialMgr::m_newtutorialLevel;
}

Node* Tutorial::BlackUGUImask()
{
    return TutorialState::Get().uguiMask.Get();
}

Node* Tutorial::BlackSpriteMask()
{
    return TutorialState::Get().spriteMask.Get();
}

Node* Tutorial::smallItemHighLight()
{
    return TutorialState::Get().highLight.Get();
}

// ---- Masks and highlights --------------------------------------------------------------------

void Tutorial::ActiveGuideMask(Node* guidePanel)
{
    TutorialState::State& s = TutorialState::Get();
    Ensure(s.uguiMask, "Tutorial/UGUIMask");
    Node* mask = s.uguiMask.Get();
    if (!mask || !guidePanel)
        return;
    // Marks a new mask run. Click listeners remember the run they were made in, so an older one
    // can tell that the mask now belongs to a later step.
    ++s.maskRun;
    if (auto* image = mask->GetComponent<UIImage>())
        image->color = s.uguiMaskColor;
    mask->SetActive(true);
    mask->SetParent(guidePanel, false);
    mask->SetLocalPosition({0, 0, 0});
    mask->SetLocalScale({1, 1, 1});
    // Must follow SetParent and the position and scale reset, because the offsets are measured
    // against the new parent. Moving to last sibling then puts the mask above the panel's other
    // children.
    CoverScreen(*mask, *guidePanel);
    mask->SetAsLastSibling();
}

void Tutorial::FinishGuideMask()
{
    Node* mask = BlackUGUImask();
    if (!mask)
        return;
    // Taken off the window before hiding, so the one shared mask no longer depends on that window
    // and the next step can use it.
    mask->SetParent(nullptr, false);
    mask->SetActive(false);
}

void Tutorial::ShowUGUIMask(bool active)
{
    if (Node* mask = BlackUGUImask())
        mask->SetActive(active);
}

void Tutorial::AddHighLight(Node* item, int minOrder)
{
    if (!item)
        return;
    // The old layer settings are saved only when the item is first lit. Lighting it again changes
    // just the order; saving again would store the highlight's own values as the ones to restore.
    TutorialState::LitItem* lit = TutorialState::Find(item);
    if (!lit)
    {
        auto& all = TutorialState::Get().lit;
        std::erase_if(all, [](const TutorialState::LitItem& l) { return !l.item.Alive(); });
        all.push_back({});
        lit = &all.back();
        lit->item = NodeLink(item);
        lit->key = item;
        UILayer* existing = item->GetComponent<UILayer>();
        lit->addedLayer = existing == nullptr;
        lit->oldOverride = existing && existing->overrideSorting;
        lit->oldOrder = existing ? existing->sortingOrder : 0;
    }
    UILayer* layer = item->GetComponent<UILayer>();
    if (!layer)
        layer = item->AddComponent<UILayer>();
    // Its own draw order above the mask: drawn over it, and hit before it.
    layer->overrideSorting = true;
    // One above the given order: a minOrder of 10 puts the item at 11.
    layer->sortingOrder = minOrder + 1;
}

void Tutorial::RemoveHighLight(Node* item)
{
    auto& all = TutorialState::Get().lit;
    auto it = std::find_if(all.begin(), all.end(),
                           [item](const TutorialState::LitItem& l) { return l.item.Is(item); });
    if (it == all.end())
        return;
    // Copied because the entry is erased before its saved values are used.
    const TutorialState::LitItem lit = *it;
    all.erase(it);
    if (!lit.item.Alive())
        return;
    if (lit.button && lit.buttonNode.Alive())
    {
        lit.button->onClick.Remove(ClickKey(item));
        // A button the item or its parent already had stays; only one added by BaseStep is
        // destroyed.
        if (lit.addedButton)
            Destroy(lit.button);
    }
    if (UILayer* layer = item->GetComponent<UILayer>())
    {
        if (lit.addedLayer)
        {
            // Disabling first ends the layer's effect at once, whenever Destroy takes hold.
            layer->SetEnabled(false);
            Destroy(layer);
        }
        else
        {
            layer->overrideSorting = lit.oldOverride;
            layer->sortingOrder = lit.oldOrder;
        }
    }
    ClearLitTarget(item);
}

// Null and items without a RectTransform are refused. The logged text says that the item type is
// not supported and BaseStep cannot be called with it.
bool Tutorial::IsUIItem(Node* item)
{
    if (item && item->GetComponent<RectTransform>())
        return true;
    Log::Error("不支持的item类型,不能调用BaseStep");
    return false;
}

// With manulFinishGuide set, a tap leaves mask and highlight up, and the caller has to remove
// them.
void Tutorial::BaseStep(Node* item_HighLight, BaseWindow* rootNode, ClickAction onClick,
                        bool manulFinishGuide)
{
    if (!IsUIItem(item_HighLight))
        return;
    Node* item = item_HighLight;
    ActiveGuideMask(rootNode ? rootNode->GetNode() : nullptr);
    AddHighLight(item, rootNode ? rootNode->MinPanelDepth : 0);

    // AddHighLight has just made or found this entry, so it must run first.
    TutorialState::LitItem* lit = TutorialState::Find(item);
    // A lit part of a button (a card's picture) reports through that button.
    Button* button = item->GetComponentInParent<Button>();
    // Drops the listener of an earlier BaseStep on the same item; otherwise one tap would run both
    // actions.
    if (lit->button && lit->buttonNode.Alive())
        lit->button->onClick.Remove(ClickKey(item));
    if (!button)
    {
        button = item->AddComponent<Button>();
        lit->addedButton = true;
    }
    lit->button = button;
    lit->buttonNode = NodeLink(button->GetNode());
    // Say this step is run 3 and another step raises the count to 4: a late tap here still removes
    // its own highlight but leaves the newer mask up.
    const int run = TutorialState::Get().maskRun;
    button->onClick.Add(ClickDelegate(item,
                                      [run, manulFinishGuide, onClick](Node* clicked)
                                      {
                                          if (!manulFinishGuide)
                                          {
                                              RemoveHighLight(clicked);
                                              if (TutorialState::Get().maskRun == run)
                                                  FinishGuideMask();
                                          }
                                          // Runs after the clean-up, so an action that starts the
                                          // next step does not have its new mask taken down again.
                                          if (onClick)
                                              onClick(clicked);
                                      }));
}

// ---- What is lit -------------------------------------------------------------------------------

void Tutorial::SetLitTarget(TutorialID step, Node* node, bool world)
{
    // A null node means that any tap will do, not that there is no target; the set flag tells the
    // two apart.
    TutorialState::Target& t = TutorialState::Get().target;
    t.set = true;
    t.step = step;
    t.node = NodeLink(node);
    t.anywhere = node == nullptr;
    t.world = world;
}

// Null clears whatever target is set. A given node clears only its own, so removing an old
// highlight does not wipe the target of a newer step.
void Tutorial::ClearLitTarget(const Node* node)
{
    TutorialState::Target& t = TutorialState::Get().target;
    if (t.set && (node == nullptr || t.node.Is(node)))
        t = {};
}

std::optional<Tutorial::LitTarget> Tutorial::CurrentLitTarget()
{
    const TutorialState::Target& t = TutorialState::Get().target;
    if (!t.set)
        return std::nullopt;
    LitTarget out;
    out.step = t.step;
    int w = 0, h = 0;
    UISystem::ScreenSize(w, h);
    if (t.anywhere)
    {
        out.screen = {0, 0, static_cast<float>(w), static_cast<float>(h)};
        return out;
    }
    Node* node = t.node.Get();
    // The target's node has been destroyed, so there is nothing to tap even though the target is
    // still set.
    if (!node)
        return std::nullopt;
    out.node = node;
    std::vector<Vec2> corners;
    if (t.world)
    {
        const Camera* camera = Camera::main();
        const FrameOutline* frame = node->GetComponent<FrameOutline>();
        if (!camera || !frame)
            return std::nullopt;
        // The outline's points go from node space to world to pixels; BoundsOf then gives the
        // upright box around them, which can be larger than the outline itself.
        for (Vec2 p : frame->points)
            corners.push_back(camera->WorldToScreenPoint(node->TransformPoint({p.x, p.y, 0})).xy());
        out.tappable = node->ActiveInHierarchy();
    }
    else
    {
        const RectTransform* rect = node->GetComponent<RectTransform>();
        const UILayer* layer = node->GetComponentInParent<UILayer>();
        UILayer* root = layer ? const_cast<UILayer*>(layer)->RootLayer() : nullptr;
        if (!rect || !root)
            return std::nullopt;
        for (Vec3 c : rect->WorldCorners())
            corners.push_back(root->WorldToScreen(c));
        // An interface element counts as tappable only while the mask is showing too, so a step
        // that hides the mask for a while reports false.
        Node* mask = BlackUGUImask();
        out.tappable = node->ActiveInHierarchy() && mask && mask->ActiveInHierarchy();
    }
    out.screen = BoundsOf(corners);
    return out;
}
