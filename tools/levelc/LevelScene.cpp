/*
 * Sets up an engine scene with a camera and a GameMgr, has GameMgr build levels in it and renders
 * them to images in software. A level must be built before it is rendered, and DrawLinks must
 * follow Render at the same size because it maps points with the camera as Render left it. The
 * tile templates, the collected links and the resource root are globals rather than members, so
 * two LevelScene objects alive at once would disturb each other.
 */
#include "tools/levelc/LevelScene.h"

#include "engine/core/Node.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SoftwareRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Resources.h"
#include "level/runtime/LevelFileMgr.h"
#include "painting/GameMgr.h"
#include "shell/base/FrameInput.h"
#include "tileworld/ISOSceneData.h"
#include "tileworld/ISOTileData.h"
#include "tileworld/TileDrawGizmos.h"
#include "tileworld/TileMgr.h"
#include "tileworld/TileResMgr.h"
#include "tileworld/TileWorldComponents.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr float kViewWidth = 9.0f;
constexpr Vec3 kViewCentre{0.0f, -2.3f, -10.0f};
constexpr Rgba8 kLinkColour{0, 255, 0, 255};
constexpr Rgba8 kPartColour{255, 0, 0, 255};
constexpr int kSegments = 5;
// In world units; DrawLinks multiplies it by the pixels per unit.
constexpr float kDotRadius = 0.01f;

// Picture pixel of a world point; rows run top to bottom.
Vec2 PixelOf(const ScreenMapping& mapping, int height, Vec3 world)
{
    Vec2 screen = mapping.Apply(world);
    return {screen.x, static_cast<float>(height) - screen.y};
}

// Takes one step per pixel along the longer axis, so the line has no gaps. From (0,0) to (4,2)
// there are 4 steps, setting (0,0), (1,0), (2,1), (3,1) and (4,2). The minimum of one step avoids
// dividing by zero when both ends coincide.
void DrawLine(Image& image, Vec2 a, Vec2 b, Rgba8 colour)
{
    int steps =
        std::max(1, static_cast<int>(std::ceil(std::max(std::fabs(b.x - a.x), std::fabs(b.y - a.y)))));
    for (int i = 0; i <= steps; ++i)
    {
        float t = static_cast<float>(i) / static_cast<float>(steps);
        image.Set(static_cast<int>(std::floor(a.x + (b.x - a.x) * t)),
                  static_cast<int>(std::floor(a.y + (b.y - a.y) * t)), colour);
    }
}

// Sets the pixels whose whole-number offset from the centre pixel lies within the radius. A radius
// of 0.5 gives r = 1, but only offset 0,0 passes the test, so one pixel is drawn.
void DrawDot(Image& image, Vec2 centre, float radius, Rgba8 colour)
{
    int r = static_cast<int>(std::ceil(radius));
    for (int dy = -r; dy <= r; ++dy)
        for (int dx = -r; dx <= r; ++dx)
            if (static_cast<float>(dx * dx + dy * dy) <= radius * radius)
                image.Set(static_cast<int>(std::floor(centre.x)) + dx,
                          static_cast<int>(std::floor(centre.y)) + dy, colour);
}

// The curve starts at p0 and ends at p2; p1 only pulls it sideways. At t = 0.5 the weights are
// 1/4, 1/2 and 1/4.
Vec3 QuadraticBezier(Vec3 p0, Vec3 p1, Vec3 p2, float t)
{
    float u = 1 - t;
    return p0 * (u * u) + p1 * (2 * u * t) + p2 * (t * t);
}
} // namespace

// The engine is constructed on clock_, so clock_ has to stay declared before engine_ in the class.
// The links are cleared because an earlier scene may have left some in the global table. Missing
// templates are not reported here but by Check, before each build.
LevelScene::LevelScene(const std::string& resources) : engine_(clock_)
{
    Resources::SetRoot(resources);
    TileWorldComponents::Register();
    TileMgr::InitContain();
    TileDrawGizmos::Clear();
    TileResMgr::Create();
    Node* cameraNode = engine_.GetScene().CreateNode("Main Camera");
    camera_ = cameraNode->AddComponent<Camera>();
    camera_->isMainCamera = true;
    cameraNode->SetPosition(kViewCentre);
    mgr_ = engine_.GetScene().CreateNode("GameStart")->AddComponent<GameMgr>();
    mgr_->Init();
}

LevelScene::~LevelScene()
{
    // The root pointers are copied first, since destroying a root changes the list that Roots
    // returns.
    std::vector<Node*> roots;
    for (const auto& root : engine_.GetScene().Roots())
        roots.push_back(root.get());
    for (Node* root : roots)
        DestroyImmediate(root);
    // These globals outlive the scene, so they are reset once the nodes are gone; otherwise the
    // next scene would find pointers to destroyed objects.
    TileResMgr::Instance = nullptr;
    TileDrawGizmos::Clear();
    FrameInput::OnInputUpate.Clear();
}

// Each test prepares the next one: the id must pass IsBigLevelId before it is used to look up the
// pack and before std::stoi, which throws on text that does not start with a number. On success
// the pack's atlas has been requested, so both build methods call this first.
bool LevelScene::Check(const std::string& levelName, std::string& error) const
{
    if (!TileResMgr::Instance)
    {
        error = "the tile templates are missing from " + Resources::Root().string() + " (--resources DIR)";
        return false;
    }
    const std::string bigLv = GameMgr::BigLevelOf(levelName);
    if (!LevelFileMgr::IsBigLevelId(bigLv))
    {
        error = "'" + levelName + "' is not a level name (a big level id, \"-\" and a number)";
        return false;
    }
    LevelMapFile* pack = LevelFileMgr::GetLevelMapFile(bigLv);
    if (!pack || !pack->GetLevelData(levelName))
    {
        error = "no level " + levelName + " in the pack folder";
        return false;
    }
    TileResMgr::Instance->CheckMapAtlasIsLoad(std::stoi(bigLv));
    return true;
}

bool LevelScene::Build(const std::string& levelName, bool collectLinks, std::string& error)
{
    if (!Check(levelName, error))
        return false;
    // With a link collector the builder hands links to it instead of tying parts to tiles.
    GameMgr::DrawLink collect = [](ISOSceneData* sd, ISOTileData* td) { TileDrawGizmos::Add(sd, td); };
    // An empty DrawLink leaves the builder to tie the parts to their tiles itself.
    Node* base = mgr_->LoadConfigToCreateMap(levelName, true, true, false, false,
                                             collectLinks ? collect : GameMgr::DrawLink());
    if (!base)
        error = "level " + levelName + " could not be built";
    return base != nullptr;
}

bool LevelScene::BuildFinished(const std::string& levelName, std::string& error)
{
    if (!Check(levelName, error))
        return false;
    // The world map's way of building: ground shown, scene tiles hidden, parts on their tiles.
    Node* base = mgr_->LoadConfigToCreateMap(levelName, true, false, false, false);
    if (!base)
    {
        error = "level " + levelName + " could not be built";
        return false;
    }
    // Works on the map that was just loaded, so it has to come after the null check.
    mgr_->ShowMapPreviewInEditor();
    return true;
}

Image LevelScene::RenderWhole()
{
    // Room for the 8 x 8 grid, the painted blocks' sides below it and tall decorations above.
    constexpr float kPixelsPerUnit = 64;
    // The frame is 10.5 x 10 units, which at 64 pixels per unit makes 672 x 640 pixels. The camera
    // goes to y = -1, the middle between 4 and -6.
    constexpr float kWidth = 10.5f, kTop = 4.0f, kBottom = -6.0f;
    const int width = static_cast<int>(kWidth * kPixelsPerUnit);
    const int height = static_cast<int>((kTop - kBottom) * kPixelsPerUnit);
    // Render uses the same camera but sets only orthographicSize, so position and background must
    // be put back before returning.
    const Vec3 saved = camera_->GetNode()->Position();
    const Color background = camera_->backgroundColor;
    camera_->GetNode()->SetPosition({0, (kTop + kBottom) * 0.5f, kViewCentre.z});
    // Transparent, so that FinishedLevels::CommonBounds can tell the level's pixels from the empty
    // surroundings.
    camera_->backgroundColor = Color{0, 0, 0, 0};
    camera_->orthographicSize = (kTop - kBottom) * 0.5f;
    RenderSystem system;
    system.Build(width, height);
    SoftwareRenderer renderer;
    renderer.Render(system.GetDrawList());
    camera_->GetNode()->SetPosition(saved);
    camera_->backgroundColor = background;
    return renderer.Target();
}

Image LevelScene::Render(int width, int height)
{
    // orthographicSize is half the view height, so the width stays at 9 units for any picture
    // shape. A 900 x 600 picture gets 9 * 0.5 * 600 / 900 = 3.
    camera_->orthographicSize = kViewWidth * 0.5f * static_cast<float>(height) / static_cast<float>(width);
    RenderSystem system;
    system.Build(width, height);
    SoftwareRenderer renderer;
    renderer.Render(system.GetDrawList());
    return renderer.Target();
}

void LevelScene::DrawLinks(Image& image) const
{
    const ScreenMapping mapping = camera_->MappingFor(image.Width(), image.Height());
    for (const auto& [part, tiles] : TileDrawGizmos::drawLinkDict)
    {
        const Vec3 from = part->GetNode()->Position();
        for (ISOTileData* tile : tiles)
        {
            // Without a number sprite the link has no end point to draw to.
            if (!tile->number1Sp)
                continue;
            const Vec3 to = tile->number1Sp->GetNode()->Position();
            // The control point lies half a unit left of the midpoint, which bends the middle of
            // the curve a quarter unit to the left.
            const Vec3 control = (from + to) * 0.5f + Vec3{-0.5f, 0, 0};
            Vec2 previous = PixelOf(mapping, image.Height(), from);
            for (int i = 1; i <= kSegments; ++i)
            {
                Vec3 point = QuadraticBezier(from, control, to, static_cast<float>(i) / kSegments);
                Vec2 next = PixelOf(mapping, image.Height(), point);
                DrawLine(image, previous, next, kLinkColour);
                previous = next;
            }
        }
        // At least one pixel, so the part shows at any picture size.
        DrawDot(image, PixelOf(mapping, image.Height(), from),
                std::max(0.5f, kDotRadius * mapping.pixelsPerUnit), kPartColour);
    }
}

// Counts part-and-tile pairs, including those DrawLinks skips for want of a number sprite.
std::size_t LevelScene::LinkCount() const
{
    std::size_t count = 0;
    for (const auto& entry : TileDrawGizmos::drawLinkDict)
        count += entry.second.Items().size();
    return count;
}
