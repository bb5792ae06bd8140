/*
 * Cancels a window's margin for its backdrop by moving the edges anchored to the bottom or top
 * outwards: margin 44 turns a bottom offset of 0 into -44.
 */
#include "ui/framework/FullBleed.h"

#include "engine/core/Node.h"
#include "engine/ui/RectTransform.h"

void FullBleed::Extend(float margin)
{
    RectTransform* rect = GetNode()->GetComponent<RectTransform>();
    if (!rect)
        return;
    if (rect->AnchorMin().y == 0)
        rect->SetOffsetMin(rect->OffsetMin() - Vec2{0, margin});
    if (rect->AnchorMax().y == 1)
        rect->SetOffsetMax(rect->OffsetMax() + Vec2{0, margin});
}
