/*
 * Builds a small interface tree under the host node: a root with its own layer and scaler, a
 * backdrop, three texts and a quit button. Box places a fixed-size rectangle and Words puts text
 * on it, so Show is mostly a list of positions. Nothing is kept between calls, so each call adds
 * another tree.
 */
#include "shell/boot/BootFailureScreen.h"

#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UILayer.h"
#include "localization/BootFailureText.h"

namespace
{
const Color kBackdrop = Color::FromBytes(28, 30, 40);
const Color kTitle = Color::FromBytes(255, 196, 64);
const Color kInk{1, 1, 1, 0.92f};
const Color kQuiet{1, 1, 1, 0.55f};
const Color kButton = Color::FromBytes(74, 144, 226);
// A technical reason past this length says nothing more to a player.
constexpr size_t kDetailLength = 240;

// A box centred on the screen's middle column, `y` units above its centre.
RectTransform* Box(Node* parent, const std::string& name, float y, Vec2 size)
{
    auto* rt = parent->CreateChild(name)->AddComponent<RectTransform>();
    rt->SetAnchoredPosition({0, y});
    rt->SetSizeDelta(size);
    return rt;
}

Text* Words(RectTransform* box, const std::string& words, int fontSize, Color color)
{
    auto* text = box->GetNode()->AddComponent<Text>();
    text->text = words;
    text->fontSize = fontSize;
    text->color = color;
    text->shrinkToFit = true;
    return text;
}

std::string Shortened(const std::string& detail)
{
    // The limit counts bytes: a 300-byte detail keeps its first 240 and gains the ellipsis, while
    // one of exactly 240 stays whole.
    return detail.size() <= kDetailLength ? detail : detail.substr(0, kDetailLength) + "…";
}
} // namespace

Node* BootFailureScreen::Show(Node* host, const BootFailureText& text, const std::string& resource,
                              const std::string& detail)
{
    Node* root = host->CreateChild("BootFailure");
    root->AddComponent<RectTransform>();
    root->AddComponent<UILayer>()->sortingOrder = kDrawOrder;
    root->AddComponent<CanvasScaler>()->matchWidthOrHeight = 0.5f;

    // Stretched over the screen and a raycast target, so no tap reaches the game beneath.
    auto* backdrop = root->CreateChild("Backdrop")->AddComponent<RectTransform>();
    backdrop->SetAnchors({0, 0}, {1, 1});
    backdrop->SetSizeDelta({0, 0});
    backdrop->GetNode()->AddComponent<UIImage>()->color = kBackdrop;

    // Each box reaches half its height above and below its y, so a change to one must leave room
    // for the next: the title spans 390 to 210, the message 210 to -130, the detail -140 to -320
    // and the button -410 to -550.
    Words(Box(root, "Title", 300, {900, 180}), std::string(text.title), 72, kTitle);
    Words(Box(root, "Message", 40, {900, 340}), text.Body(resource), 48, kInk);
    Words(Box(root, "Detail", -230, {900, 180}), Shortened(detail), 28, kQuiet);

    RectTransform* quit = Box(root, "BootFailureQuit", -480, {480, 140});
    quit->GetNode()->AddComponent<UIImage>()->color = kButton;
    // The lambda captures nothing, so the plus sign can turn it into a plain function pointer.
    quit->GetNode()->AddComponent<Button>()->onClick.Add(+[] { Engine::Current().RequestQuit(); });
    RectTransform* label = quit->GetNode()->CreateChild("Label")->AddComponent<RectTransform>();
    label->SetAnchors({0, 0}, {1, 1});
    // With the anchors on the button's corners the size is relative to it: 480 less 40 leaves the
    // label 440 wide.
    label->SetSizeDelta({-40, 0});
    Words(label, std::string(text.quit), 56, kInk);
    return root;
}
