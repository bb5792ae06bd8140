/*
 * Positions children by writing their anchors and anchored positions, so that RectTransform does
 * the actual moving. Rows and columns advance a cursor by each child's own size, while a grid
 * derives every place from the child's index. Fitting the node's own size comes last, as it needs
 * the final cursor or row count.
 */
#include "engine/ui/LayoutGroup.h"

#include "engine/core/Node.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace
{
// Inactive children and those without a RectTransform take up no place, so the others close the
// gap.
std::vector<RectTransform*> ActiveChildren(const Node& node)
{
    std::vector<RectTransform*> out;
    for (const auto& child : node.Children())
        if (child->ActiveSelf())
            if (RectTransform* rt = child->GetComponent<RectTransform>())
                out.push_back(rt);
    return out;
}
} // namespace

int LayoutGroup::Columns() const
{
    if (constraintCount > 0)
        return constraintCount;
    const RectTransform* rt = GetNode() ? GetNode()->GetComponent<RectTransform>() : nullptr;
    const float width = rt ? rt->Rect().width - padding.left - padding.right : cellSize.x;
    const float step = cellSize.x + spacing.x;
    // The last column has no spacing after it, so one spacing is added to the width first: 320
    // wide with cells of 100 and spacing 10 gives 330 / 110 = 3. The minimum of 1 also protects
    // the divisions by the column count in Apply.
    return std::max(1, step > 0 ? static_cast<int>(std::floor((width + spacing.x) / step)) : 1);
}

void LayoutGroup::Apply()
{
    Node* node = GetNode();
    RectTransform* self = node ? node->GetComponent<RectTransform>() : nullptr;
    if (!self)
        return;
    const std::vector<RectTransform*> children = ActiveChildren(*node);
    float cursor = kind == Kind::Horizontal ? padding.left : padding.top;
    const int columns = kind == Kind::Grid ? Columns() : 1;
    // A grid narrower than its node sits in the middle, as the column kind does.
    const float gridWidth =
        static_cast<float>(columns) * cellSize.x + static_cast<float>(columns - 1) * spacing.x;
    const float indent =
        kind == Kind::Grid
            ? std::max(0.0f, (self->Rect().width - padding.left - padding.right - gridWidth) * 0.5f)
            : 0.0f;
    for (size_t i = 0; i < children.size(); ++i)
    {
        RectTransform* c = children[i];
        const Vec2 pivot = c->Pivot();
        if (kind == Kind::Grid)
        {
            c->SetAnchors({0, 1}, {0, 1});
            c->SetSizeDelta(cellSize);
            const int col = static_cast<int>(i) % columns, row = static_cast<int>(i) / columns;
            // Anchored to the upper left, so y is negative going down. With cells of 100, spacing
            // 10, centred pivots, no padding or indent and 3 columns, child 4 is in column 1, row
            // 1 and lands at (160, -160).
            c->SetAnchoredPosition(
                {padding.left + indent + col * (cellSize.x + spacing.x) + pivot.x * cellSize.x,
                 -(padding.top + row * (cellSize.y + spacing.y) + (1 - pivot.y) * cellSize.y)});
            continue;
        }
        const Vec2 size = c->SizeDelta();
        if (kind == Kind::Horizontal)
        {
            c->SetAnchors({0, 0.5f}, {0, 0.5f});
            // The cursor marks the child's left edge and the position its pivot, hence the pivot's
            // share of the width. The y term centres the child whatever its pivot.
            c->SetAnchoredPosition({cursor + pivot.x * size.x, (pivot.y - 0.5f) * size.y});
            cursor += size.x + spacing.x;
        }
        else
        {
            c->SetAnchors({0.5f, 1}, {0.5f, 1});
            c->SetAnchoredPosition({(pivot.x - 0.5f) * size.x, -(cursor + (1 - pivot.y) * size.y)});
            cursor += size.y + spacing.y;
        }
    }
    if (!fitContent)
        return;
    const float n = static_cast<float>(children.size());
    // The cursor has passed one spacing too many after the last child, which is taken back: three
    // children of 100 with spacing 10 end at 330 and need 320. With no children there is none to
    // take back.
    if (kind == Kind::Horizontal)
        self->SetSizeWithCurrentAnchors(0, children.empty() ? padding.left + padding.right
                                                            : cursor - spacing.x + padding.right);
    else if (kind == Kind::Vertical)
        self->SetSizeWithCurrentAnchors(1, children.empty() ? padding.top + padding.bottom
                                                            : cursor - spacing.y + padding.bottom);
    else
    {
        // A part-filled row counts whole: 7 children in 3 columns make 3 rows. Only the height
        // changes, so the width that Columns reads stays the same.
        const float rows = std::ceil(n / static_cast<float>(columns));
        const float h = rows > 0 ? rows * (cellSize.y + spacing.y) - spacing.y : 0;
        self->SetSizeWithCurrentAnchors(1, padding.top + h + padding.bottom);
    }
}
