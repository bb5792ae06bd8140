#include "ui/windows/PlayArea.h"

#include "ads/ZOLTADManager.h"
#include "engine/core/Node.h"
#include "engine/services/ShowcaseOverlay.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UILayer.h"
#include "engine/ui/UISystem.h"
#include "painting/GameMgr.h"
#include "painting/PlayCamera.h"
#include "ui/framework/ScreenProbe.h"
#include "ui/framework/UIManager.h"
#include "ui/windows/Panel_Fixed.h"

#include <algorithm>
#include <array>
#include <vector>

namespace
{
NodeLink LinkTo(Node* panel, const char* path)
{
    Node* node = panel ? panel->Find(path) : nullptr;
    return node ? NodeLink(node) : NodeLink();
}

// The node's box on the screen (pixels, origin bottom-left), shown or not; with `fullSize` at the
// size it pops up to, whatever scale it is tweened through.
std::optional<ScreenRect> BoxOnScreen(Node* node, bool fullSize = false)
{
    const RectTransform* rect = node->GetComponent<RectTransform>();
    UILayer* layer = node->GetComponentInParent<UILayer>();
    UILayer* root = layer ? layer->RootLayer() : nullptr;
    if (!rect || !root)
        return std::nullopt;
    const std::array<Vec3, 4> world = rect->WorldCorners();
    std::vector<Vec3> corners(world.begin(), world.end());
    if (fullSize && node->Parent())
    {
        const UIRect r = rect->Rect();
        const Mat4 parent = node->Parent()->LocalToWorld();
        const Vec3 at = node->LocalPosition();
        corners = {parent.MultiplyPoint(at + Vec3{r.x, r.y, 0}),
                   parent.MultiplyPoint(at + Vec3{r.x + r.width, r.y + r.height, 0})};
    }
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    for (Vec3 corner : corners)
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
      stars_(LinkTo(panel, "starlist")), row_(LinkTo(panel, "RowBg")),
      endStars_(LinkTo(panel, "Finish_welldone")), plate_(LinkTo(panel, "WellDone")),
      bonus_(LinkTo(panel, "DailyBonus"))
{
    for (const char* button : {"Star_btn", "ReplayRoot", "NextPicture", "GOTOMAPMask"})
        endButtons_.push_back(LinkTo(panel, button));
}

// The end screen frames the picture below its stars and its plate (at the size it pops up to) and
// above its buttons, in their places even before they pop up or slide in, so that the picture
// settles once. Buttons beside the middle of a wide screen leave the picture its height.
bool PlayArea::AddEndScreen(float& top, float& bottom, float width,
                            const std::optional<ScreenRect>& freeButton) const
{
    Node* stars = endStars_.Get();
    if (!stars || !stars->ActiveInHierarchy())
        return false;
    if (std::optional<ScreenRect> box = BoxOnScreen(stars))
        top = std::min(top, box->y);
    for (const NodeLink& link : {plate_, bonus_})
        if (Node* band = link.Get(); band && band->ActiveInHierarchy() && band->LocalScale().x > 0)
            if (std::optional<ScreenRect> box = BoxOnScreen(band, true))
                top = std::min(top, box->y);
    auto inMiddle = [width](const ScreenRect& box)
    { return box.x < width * (1 - kMiddle) && box.x + box.w > width * kMiddle; };
    std::vector<std::optional<ScreenRect>> below{freeButton};
    for (const NodeLink& link : endButtons_)
        if (Node* button = link.Get())
            below.push_back(BoxOnScreen(button));
    for (const std::optional<ScreenRect>& box : below)
        if (box && inMiddle(*box))
            bottom = std::max(bottom, box->y + box->h);
    return true;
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
    if (std::optional<ScreenRect> row = ScreenBoxOf(row_.Get()))
        bottom = std::max(bottom, row->y + row->h);
    const std::optional<ScreenRect> freeButton = FreeButtonBox();
    float endTop = top, endBottom = bottom;
    if (freeButton)
        bottom = std::max(bottom, freeButton->y + freeButton->h);
    // A short wide screen has no room for the picture between the end screen's plate and its
    // buttons: the picture keeps the place it was painted in.
    if (AddEndScreen(endTop, endBottom, static_cast<float>(width), freeButton) &&
        endTop - endBottom >= PlayCamera::kThinnestShare * static_cast<float>(height))
        top = endTop, bottom = endBottom;
    if (top <= bottom)
        return std::nullopt;
    return ScreenRect{0, bottom, static_cast<float>(width), top - bottom};
}

void PlayArea::Install(Node* panel)
{
    PlayCamera::freeAreaSource = [area = PlayArea(panel)] { return area.Measure(); };
    ScreenProbe::playArea = PlayCamera::freeAreaSource;
    ScreenProbe::picture = []() -> std::optional<ScreenRect>
    {
        const PlayCamera* camera = GameMgr::Instance ? GameMgr::Instance->GetPlayCamera() : nullptr;
        if (!camera || !camera->Framing())
            return std::nullopt;
        return camera->PictureOnScreen();
    };
}

void PlayArea::Uninstall()
{
    PlayCamera::freeAreaSource = nullptr;
    ScreenProbe::playArea = nullptr;
    ScreenProbe::picture = nullptr;
}
