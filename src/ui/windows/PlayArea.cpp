#include "ui/windows/PlayArea.h"

#include "ads/ZOLTADManager.h"
#include "engine/core/Node.h"
#include "engine/services/ShowcaseOverlay.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UILayer.h"
#include "engine/ui/UISystem.h"
#include "painting/PlayCamera.h"
#include "ui/framework/ScreenProbe.h"
#include "ui/framework/UIManager.h"
#include "ui/windows/Panel_Fixed.h"

#include <algorithm>

namespace
{
NodeLink LinkTo(Node* panel, const char* path)
{
    Node* node = panel ? panel->Find(path) : nullptr;
    return node ? NodeLink(node) : NodeLink();
}

// The node's box on the screen (pixels, origin bottom-left), shown or not.
std::optional<ScreenRect> BoxOnScreen(Node* node)
{
    const RectTransform* rect = node->GetComponent<RectTransform>();
    UILayer* layer = node->GetComponentInParent<UILayer>();
    UILayer* root = layer ? layer->RootLayer() : nullptr;
    if (!rect || !root)
        return std::nullopt;
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    for (Vec3 corner : rect->WorldCorners())
    {
        const Vec2 p = root->WorldToScreen(corner);
        x0 = std::min(x0, p.x);
        y0 = std::min(y0, p.y);
        x1 = std::max(x1, p.x);
        y1 = std::max(y1, p.y);
    }
    return ScreenRect{x0, y0, x1 - x0, y1 - y0};
}

// None when the node is not shown.
std::optional<ScreenRect> ScreenBoxOf(Node* node)
{
    if (!node || !node->ActiveInHierarchy())
        return std::nullopt;
    return BoxOnScreen(node);
}

// The advert banner's top edge, 0 when no banner shows.
float BannerTop(int width, int height)
{
    const ZOLTADManager* ads = ZOLTADManager::InstanceNotAutoCreate();
    const AdvertService* service = ads ? ads->Mediation() : nullptr;
    if (!service || !service->BannerVisible())
        return 0;
    CanvasScaler scaler;
    scaler.matchWidthOrHeight = 0.5f;
    return ShowcaseOverlay::kBannerHeight * scaler.ScaleFactor(width, height);
}

// The place of the HUD's free-bucket offer above the colour row, kept while it is hidden too so
// that the picture does not jump when the offer comes and goes; none in the tutorial's level,
// where it never shows.
std::optional<ScreenRect> FreeButtonBox()
{
    Panel_Fixed* hud = UIManager::Instance()->GetWindow<Panel_Fixed>(false, false);
    Node* bottom = hud ? hud->GetNode()->Find("Bottom") : nullptr;
    Node* button = bottom ? bottom->Find("FreeBucketBtn") : nullptr;
    if (!button || !bottom->ActiveInHierarchy() || Panel_Fixed::InTutorialLevel())
        return std::nullopt;
    return BoxOnScreen(button);
}
} // namespace

PlayArea::PlayArea(Node* panel)
    : panel_(panel ? NodeLink(panel) : NodeLink()), slider_(LinkTo(panel, "Slider")),
      stars_(LinkTo(panel, "starlist")), row_(LinkTo(panel, "RowBg"))
{
}

std::optional<ScreenRect> PlayArea::Measure() const
{
    Node* panel = panel_.Get();
    if (!panel || !panel->ActiveInHierarchy())
        return std::nullopt;
    int width = 0, height = 0;
    UISystem::ScreenSize(width, height);
    float top = static_cast<float>(height);
    for (Node* band : {slider_.Get(), stars_.Get()})
        if (std::optional<ScreenRect> box = ScreenBoxOf(band))
            top = std::min(top, box->y);
    float bottom = BannerTop(width, height);
    for (std::optional<ScreenRect> band : {ScreenBoxOf(row_.Get()), FreeButtonBox()})
        if (band)
            bottom = std::max(bottom, band->y + band->h);
    if (top <= bottom)
        return std::nullopt;
    return ScreenRect{0, bottom, static_cast<float>(width), top - bottom};
}

void PlayArea::Install(Node* panel)
{
    PlayCamera::freeAreaSource = [area = PlayArea(panel)] { return area.Measure(); };
    ScreenProbe::playArea = PlayCamera::freeAreaSource;
}

void PlayArea::Uninstall()
{
    PlayCamera::freeAreaSource = nullptr;
    ScreenProbe::playArea = nullptr;
}
