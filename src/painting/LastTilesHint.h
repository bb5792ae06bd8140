#pragma once
// Helps the player find the last tiles of a colour: when the chosen number has few tiles left, or
// its button is tapped again, the play camera glides to show them, their digits pulse, and a tile
// that stays hidden behind the decorations in front of it gets an outline drawn above them.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/timer/NodeLink.h"
#include "shell/base/MapType.h"

#include <vector>

class ISOTileData;

class LastTilesHint : public ComponentOf<LastTilesHint>
{
public:
    // At most this many tiles left is "few".
    static constexpr int kFewTiles = 3;
    static constexpr float kPulseSeconds = 0.5f;
    static constexpr int kPulses = 2;
    // How much a pulsing digit grows at its widest.
    static constexpr float kPulseGrowth = 0.6f;
    // Above every decoration of a level.
    static constexpr int kOutlineOrder = 100;

    // A tile of `number` was painted and the layer goes on.
    void OnPainted(int number, MapType layer);
    // The colour `number` was chosen; `again` when it was the chosen one already.
    void OnChosen(int number, MapType layer, bool again);
    // Drops outlines and pulses (another level, a finished layer).
    void Clear();

    // Unpainted tiles of `number` in the layer, in grid order.
    static std::vector<ISOTileData*> Remaining(int number, MapType layer);
    // True when a decoration drawn after the tile covers the middle of its top face.
    static bool HiddenByDecoration(const ISOTileData& tile);

    void Update() override;
    bool WantsUpdate() const override { return true; }

private:
    struct Pulse
    {
        NodeLink tile;
        NodeLink outline;
        // The digits' scale at rest.
        Vec3 digitScale;
    };
    void Show(const std::vector<ISOTileData*>& tiles);
    void SetDigitScale(ISOTileData& tile, Vec3 rest, float factor) const;
    void EndPulses();

    bool pending_ = false;
    int pendingNumber_ = 0;
    MapType pendingLayer_ = MapType::MapGround;
    std::vector<Pulse> pulses_;
    float pulseTime_ = 0;
    bool pulsing_ = false;
};
