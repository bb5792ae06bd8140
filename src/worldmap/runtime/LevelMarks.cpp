#include "worldmap/runtime/LevelMarks.h"

#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "tileworld/TileResMgr.h"
#include "worldmap/runtime/MapMgr.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace
{
// Dark enough to show on the light grey look, with a light inner line for dark pictures.
constexpr Rgba8 kInk{48, 52, 66, 235};
constexpr Rgba8 kLight{246, 247, 250, 235};
constexpr Rgba8 kPlate{250, 250, 250, 255};
constexpr Rgba8 kDigit{40, 42, 48, 255};
// Widths of the outline's two lines, in its own pixels.
constexpr float kInkWidth = 2.0f;
constexpr float kLightWidth = 1.0f;
constexpr int kPlatePad = 2;

// The tile digits are dark strokes inside a light halo; the plate is their halo here.
bool IsInk(Rgba8 p)
{
    return p.a >= 128 && p.r + p.g + p.b < 3 * 128;
}

std::shared_ptr<const Sprite> MakeSprite(Image pixels, Vec2 pivot, float pixelsPerUnit,
                                         const std::string& name)
{
    const int w = pixels.Width();
    const int h = pixels.Height();
    auto texture = std::make_shared<const Texture>(std::move(pixels), name);
    return std::make_shared<const Sprite>(texture, PixelRect{0, 0, w, h}, pivot, pixelsPerUnit, name);
}

Node* AddChild(Node* parent, const std::string& name, std::shared_ptr<const Sprite> sprite, Vec2 at,
               int order)
{
    Node* node = parent->GetScene()->CreateNode(name);
    node->SetParent(parent, false);
    node->SetLocalPosition(Vec3{at.x, at.y, 0.0f});
    SpriteRenderer* renderer = node->AddComponent<SpriteRenderer>();
    renderer->sprite = std::move(sprite);
    renderer->sortingOrder = order;
    return node;
}
} // namespace

void LevelMarks::Add(Node* levelBase, int number)
{
    if (!levelBase)
        return;
    // The level base sits at the top corner of its cell's diamond.
    const Vec2 bottom = MapMgr::ISOto2D(Vec2{1.0f, 1.0f});
    AddChild(levelBase, "LevelOutline", Outline(), Vec2{0.0f, 0.0f}, kOutlineOrder);
    if (std::shared_ptr<const Sprite> digits = Number(number))
        AddChild(levelBase, "LevelNumber", std::move(digits), bottom * 0.5f, kNumberOrder);
}

std::shared_ptr<const Sprite> LevelMarks::Outline()
{
    if (outline_)
        return outline_;
    const float a = MapMgr::tileWidthUnit / 2 * kOutlinePixelsPerUnit;
    const float b = MapMgr::tileHeightUnit / 2 * kOutlinePixelsPerUnit;
    // Distance from the edge in pixels is (1 - d) times this, d the diamond's own measure.
    const float perpendicular = a * b / std::sqrt(a * a + b * b);
    const int w = static_cast<int>(std::ceil(2 * a));
    const int h = static_cast<int>(std::ceil(2 * b));
    Image pixels(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
        {
            const float d = std::fabs(x + 0.5f - a) / a + std::fabs(y + 0.5f - b) / b;
            const float inside = (1.0f - d) * perpendicular;
            if (inside < 0.0f)
                continue;
            if (inside < kInkWidth)
                pixels.At(x, y) = kInk;
            else if (inside < kInkWidth + kLightWidth)
                pixels.At(x, y) = kLight;
        }
    // Pivot at the top corner, where the level base is.
    outline_ = MakeSprite(std::move(pixels), Vec2{0.5f, 1.0f}, kOutlinePixelsPerUnit, "LevelOutline");
    return outline_;
}

std::shared_ptr<const Sprite> LevelMarks::Number(int number)
{
    if (auto it = numbers_.find(number); it != numbers_.end())
        return it->second;
    TileResMgr* tiles = TileResMgr::Instance;
    if (!tiles || number < 0)
        return nullptr;
    std::vector<std::shared_ptr<const Sprite>> digits;
    for (char c : std::to_string(number))
    {
        std::shared_ptr<const Sprite> digit = tiles->GetNumberSprite(c - '0');
        if (!digit || !digit->GetTexture())
            return nullptr;
        digits.push_back(std::move(digit));
    }
    int digitsWidth = 0, digitsHeight = 0;
    for (const auto& digit : digits)
    {
        digitsWidth += digit->Rect().w + 1;
        digitsHeight = std::max(digitsHeight, digit->Rect().h);
    }
    const int w = digitsWidth - 1 + 2 * kPlatePad + 2;
    const int h = digitsHeight + 2 * kPlatePad + 2;
    Image pixels(w, h);
    // A light plate with a dark rim and cut corners, the digits' strokes in dark ink on it.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
        {
            const bool corner = (x == 0 || x == w - 1) && (y == 0 || y == h - 1);
            const bool rim = x == 0 || y == 0 || x == w - 1 || y == h - 1;
            if (!corner)
                pixels.At(x, y) = rim ? kInk : kPlate;
        }
    int left = 1 + kPlatePad;
    for (const auto& digit : digits)
    {
        const PixelRect r = digit->Rect();
        const Image& page = digit->GetTexture()->Pixels();
        const int top = 1 + kPlatePad + (digitsHeight - r.h) / 2;
        for (int y = 0; y < r.h; ++y)
            for (int x = 0; x < r.w; ++x)
                if (IsInk(page.Get(r.x + x, r.y + y)))
                    pixels.Set(left + x, top + y, kDigit);
        left += r.w + 1;
    }
    auto sprite = MakeSprite(std::move(pixels), Vec2{0.5f, 0.5f}, h / kPlateHeight,
                             "LevelNumber" + std::to_string(number));
    numbers_[number] = sprite;
    return sprite;
}
