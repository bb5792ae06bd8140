/*
 * Writes the number of a tip into its panel, 5 as "x5", when the panel asks for one and has a text
 * to hold it.
 */
#include "ui/windows/TipItem.h"

#include "engine/core/CloneMap.h"
#include "engine/ui/Text.h"

#include <string>

void TipItem::OnUpdateInfo(const PopInfo& info)
{
    if (NeedUpdateInfo && contentNum)
        contentNum->text = "x" + std::to_string(info.num);
}

void TipItem::RemapReferences(const CloneMap& map)
{
    contentNum = map.Remap(contentNum);
}
