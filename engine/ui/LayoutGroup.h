#pragma once
// Places the active children of its node: in a row (left to right, centred vertically), a column
// (top to bottom, centred horizontally) or a grid of equal cells (rows from the top, the columns
// centred). With fitContent the node's own rectangle grows or shrinks along the layout to hold
// them all, which is what a scroll list's content needs.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

class LayoutGroup : public ComponentOf<LayoutGroup>
{
public:
    enum class Kind
    {
        Horizontal,
        Vertical,
        Grid,
    };
    struct Padding
    {
        float left = 0, right = 0, top = 0, bottom = 0;
    };

    Kind kind = Kind::Vertical;
    Padding padding;
    Vec2 spacing{0, 0};
    // Grid cells; children of a grid take this size.
    Vec2 cellSize{100, 100};
    // Grid columns; 0 fits as many as the width allows.
    int constraintCount = 0;
    bool fitContent = true;

    // Lays the children out now; the interface's tree walk calls it every frame.
    void Apply();
    int Columns() const;
    bool WantsUpdate() const override { return false; }
};
