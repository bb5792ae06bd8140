/*
 * Builds the notice in code: the root gets the layer and scaler, a child the coloured strip, and a
 * grandchild the text, which is returned for the caller to fill.
 */
#include "ui/windows/NoticeStrip.h"

#include "engine/core/Node.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UILayer.h"

Text* NoticeStrip::Build(Node* root, const NoticeStripStyle& style)
{
    root->AddComponent<RectTransform>();
    root->AddComponent<UILayer>()->sortingOrder = style.order;
    root->AddComponent<CanvasScaler>()->matchWidthOrHeight = 0.5f;
    auto* strip = root->CreateChild("Strip")->AddComponent<RectTransform>();
    // Stretched along the top edge, the strip takes the full width; with the default top 190 and
    // height 150 it covers 190 to 340 units below the edge.
    strip->SetAnchors({0, 1}, {1, 1});
    strip->SetPivot({0.5f, 1});
    strip->SetSizeDelta({0, style.height});
    strip->SetAnchoredPosition({0, -style.top});
    auto* backdrop = strip->GetNode()->AddComponent<UIImage>();
    backdrop->color = style.backdrop;
    backdrop->raycastTarget = false;
    auto* label = strip->GetNode()->CreateChild("Text")->AddComponent<RectTransform>();
    label->SetAnchors({0, 0}, {1, 1});
    // The label stays 80 units narrower and 16 shorter than the strip.
    label->SetSizeDelta({-80, -16});
    Text* text = label->GetNode()->AddComponent<Text>();
    text->fontSize = style.fontSize;
    text->color = Color::White();
    text->alignment = Text::Anchor::MiddleCenter;
    return text;
}
