/*
 * Lets a component registry build the veil and the lit frame from JSON prefab fields. Register
 * first adds the interface and tile world types if they are missing, then ties each component name
 * to its reader. The readers share ReadDrawable and ReadPoints, and most fields that are absent
 * keep the value the component already has.
 */
#include "tutorial/TutorialComponents.h"

#include "engine/resources/PrefabError.h"
#include "engine/ui/UIComponents.h"
#include "tileworld/PrefabFields.h"
#include "tileworld/TileWorldComponents.h"
#include "engine/render/FrameOutline.h"
#include "tutorial/HoleMask.h"

#include <nlohmann/json.hpp>

using nlohmann::json;

namespace
{
// A missing field gives an empty list, while one that is not an array throws PrefabError. The list
// replaces the component's points in both cases, unlike colours and sizes.
std::vector<Vec2> ReadPoints(const json& f, const char* field)
{
    std::vector<Vec2> points;
    if (!f.contains(field))
        return points;
    if (!f[field].is_array())
        throw PrefabError(std::string("field \"") + field + "\" must be an array of [x, y] points");
    for (const json& p : f[field])
        points.push_back(PrefabFields::ReadVec2(p, field));
    return points;
}

void ReadDrawable(DrawableComponent& d, const json& f)
{
    d.sortingOrder = f.value("sortingOrder", d.sortingOrder);
    d.layer = f.value("layer", d.layer);
}

void ReadHoleMask(HoleMask& m, const json& f)
{
    ReadDrawable(m, f);
    if (f.contains("color"))
        m.color = PrefabFields::ReadColor(f["color"], "color");
    if (f.contains("size"))
        m.size = PrefabFields::ReadVec2(f["size"], "size");
    m.hole = ReadPoints(f, "hole");
}

void ReadFrameOutline(FrameOutline& o, const json& f)
{
    ReadDrawable(o, f);
    if (f.contains("color"))
        o.color = PrefabFields::ReadColor(f["color"], "color");
    if (f.contains("glowColor"))
        o.glowColor = PrefabFields::ReadColor(f["glowColor"], "glowColor");
    o.width = f.value("width", o.width);
    o.glowWidth = f.value("glowWidth", o.glowWidth);
    o.points = ReadPoints(f, "points");
}
} // namespace

void TutorialComponents::Register(ComponentRegistry& registry)
{
    // One type name stands for its whole set: if RectTransform is known, the interface types are
    // not registered again.
    if (!registry.Find("RectTransform"))
        UIComponents::Register(registry);
    if (!registry.Find("PolygonCollider2D"))
        TileWorldComponents::Register(registry);
    registry.Register<HoleMask>("HoleMask", ReadHoleMask);
    registry.Register<FrameOutline>("FrameOutline", ReadFrameOutline);
}
