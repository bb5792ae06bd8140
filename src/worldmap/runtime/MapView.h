#pragma once
// Where the world map's pictures lie and how the map camera frames them: at scale 1 the whole
// pack fits the band of the screen that the counters, the pack title and the bottom buttons leave
// free, with a margin on every side, whatever the screen's shape.
#include "engine/core/Math.h"
#include "tileworld/Vec2Int.h"

#include <vector>

class Camera;

class MapView
{
public:
    // Shares of the screen height kept for the counters and the pack title above the map and
    // the bottom buttons below it.
    static constexpr float kTopShare = 0.2f;
    static constexpr float kBottomShare = 0.18f;
    // The share of the free band the pack may fill on its tighter axis.
    static constexpr float kFill = 0.9f;
    // Painted blocks hang one tall tile unit below their diamond; decorations of the back row
    // stand above the top corner.
    static constexpr float kHang = 0.578125f;
    static constexpr float kRise = 1.0f;
    static constexpr float kCameraZ = -10.0f;

    // The pictures of the given cells, local to the level base root.
    static Box2 PackBounds(const std::vector<Vec2Int>& cells);
    // Puts the camera so that the world box sits, as large as the margin allows, in the middle
    // of the free band. Nothing happens for an empty box or a screen without size.
    static void Frame(Camera& camera, const Box2& world);
    // What the camera sees, in world units.
    static Box2 Visible(const Camera& camera);
};
