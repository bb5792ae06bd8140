#pragma once
// The part of the screen the interface leaves to the picture while a level is painted: below the
// progress bar and the counters above it, above the colour row and the advert banner; on the end
// screen, below its stars, its plate and the picture of the day's strip and above its buttons. The
// play camera frames the picture inside it.
#include "engine/render/DrawList.h"
#include "engine/timer/NodeLink.h"

#include <optional>
#include <vector>

class Node;

class PlayArea
{
public:
    // `panel` is the gameplay window's root; the area is measured from its progress bar, star
    // slots and colour row, so it follows them wherever the layout puts them.
    explicit PlayArea(Node* panel);

    // None while the window is hidden.
    std::optional<ScreenRect> Measure() const;

    // Makes the play camera ask this area; Uninstall leaves it to the whole screen again.
    static void Install(Node* panel);
    static void Uninstall();

private:
    // The share of the screen's width on each side outside its middle.
    static constexpr float kMiddle = 0.2f;

    // False when no end screen shows. `freeButton` bounds the picture only where it stands in
    // the screen's middle, as the end screen's buttons do.
    bool AddEndScreen(float& top, float& bottom, float width,
                      const std::optional<ScreenRect>& freeButton) const;

    NodeLink panel_;
    NodeLink slider_;
    NodeLink stars_;
    NodeLink row_;
    NodeLink endStars_;
    NodeLink plate_;
    NodeLink bonus_;
    std::vector<NodeLink> endButtons_;
};
