/*
 * Keeps the list of enabled layers and ties each root layer to the screen. UpdateRootLayout stores
 * the scale factor and the screen mapping on the root, and the conversions between screen and
 * interface space read them afterwards, so a layout must come before any conversion. Nested layers
 * reach that state by climbing the node parents to their root.
 */
#include "engine/ui/UILayer.h"

#include "engine/core/CloneMap.h"
#include "engine/core/Node.h"
#include "engine/render/Camera.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>

namespace
{
std::vector<UILayer*>& EnabledLayers()
{
    static std::vector<UILayer*> layers;
    return layers;
}

const UILayer* ParentLayer(const UILayer& layer)
{
    // The search starts at the parent, so a layer never finds itself, and it does not test whether
    // the layer found is enabled.
    const Node* node = layer.GetNode();
    for (const Node* n = node ? node->Parent() : nullptr; n; n = n->Parent())
        if (const UILayer* l = n->GetComponent<UILayer>())
            return l;
    return nullptr;
}
} // namespace

const std::vector<UILayer*>& UILayer::AllEnabled()
{
    return EnabledLayers();
}

void UILayer::OnEnable()
{
    EnabledLayers().push_back(this);
}

void UILayer::OnDisable()
{
    // The list holds plain pointers, so a layer has to leave it before it is destroyed.
    std::erase(EnabledLayers(), this);
}

void UILayer::RemapReferences(const CloneMap& map)
{
    map.RemapInPlace(worldCamera);
}

bool UILayer::IsRoot() const
{
    return ParentLayer(*this) == nullptr;
}

UILayer* UILayer::RootLayer()
{
    UILayer* root = this;
    for (const UILayer* l = ParentLayer(*this); l; l = ParentLayer(*l))
        root = const_cast<UILayer*>(l);
    return root;
}

void UILayer::UpdateRootLayout(int screenWidth, int screenHeight)
{
    Node* node = GetNode();
    if (!node)
        return;
    const CanvasScaler* scaler = node->GetComponent<CanvasScaler>();
    scaleFactor_ = scaler ? scaler->ScaleFactor(screenWidth, screenHeight) : 1.0f;
    // The factor is divided by below, so zero or a negative value falls back to 1.
    if (scaleFactor_ <= 0)
        scaleFactor_ = 1;
    RectTransform* rt = node->GetComponent<RectTransform>();
    if (!rt)
        rt = node->AddComponent<RectTransform>();
    rt->SetAnchors({0, 0}, {0, 0});
    rt->SetPivot({0.5f, 0.5f});
    rt->SetSizeDelta(
        {static_cast<float>(screenWidth) / scaleFactor_, static_cast<float>(screenHeight) / scaleFactor_});

    if (worldCamera && worldCamera->GetNode())
    {
        mapping_ = worldCamera->MappingFor(screenWidth, screenHeight);
        // At factor 2 and 50 pixels per world unit the scale is 0.04: one interface unit covers
        // 0.04 world units, which the camera shows as 2 pixels.
        const float s = scaleFactor_ / mapping_.pixelsPerUnit;
        node->SetLocalScale({s, s, s});
        // A camera inside the root moves with it; otherwise the root follows the camera.
        Node* cameraNode = worldCamera->GetNode();
        if (!cameraNode->IsChildOf(node))
        {
            const Vec3 c = cameraNode->Position();
            node->SetPosition({c.x, c.y, node->Position().z});
        }
    }
    else
    {
        mapping_ = {};
        node->SetLocalScale({scaleFactor_, scaleFactor_, 1});
        // With the pivot in the middle, half the screen size puts the rectangle's lower-left
        // corner at pixel (0, 0).
        node->SetPosition({screenWidth * 0.5f, screenHeight * 0.5f, 0});
    }
}

Vec2 UILayer::WorldToScreen(Vec3 world) const
{
    return mapping_.Apply(world);
}

Vec3 UILayer::ScreenToWorld(Vec2 screen) const
{
    // A screen point has no depth, so the result takes the z of this layer's node.
    const float z = GetNode() ? GetNode()->Position().z : 0;
    return {(screen.x - mapping_.offsetX) / mapping_.pixelsPerUnit,
            (screen.y - mapping_.offsetY) / mapping_.pixelsPerUnit, z};
}

bool UILayer::ScreenToLocal(const Node& node, Vec2 screen, Vec2& local)
{
    UILayer* layer = node.GetComponentInParent<UILayer>();
    if (!layer)
        return false;
    // The mapping is filled in by the root layout, so the root converts the point even when a
    // nested layer is nearer.
    const UILayer* root = layer->RootLayer();
    local = node.InverseTransformPoint(root->ScreenToWorld(screen)).xy();
    return true;
}
