/*
 * Teaches the prefab loader to fill components from JSON. Register gives the registry a component
 * name with up to two functions: one copies plain values, sprites and templates, the other turns
 * node paths into pointers with the help of a PrefabScope. Plain fields missing from the JSON keep
 * the value the component already has. Engine components are registered only where the name is
 * still free, while the tile world's own are registered on every call, which is why
 * TileResMgr::Create looks for its name first.
 */
#include "tileworld/TileWorldComponents.h"

#include "engine/particles/ParticleSystem.h"
#include "engine/physics2d/PolygonCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "tileworld/BGCtr.h"
#include "tileworld/EffMgr.h"
#include "tileworld/ISOSceneData.h"
#include "tileworld/ISOTileData.h"
#include "tileworld/PrefabFields.h"
#include "tileworld/SpriteBlock.h"
#include "tileworld/TileResMgr.h"

#include <nlohmann/json.hpp>

using nlohmann::json;

namespace
{
// A range is written as a two-number array and read like a vector: [0.5, 2] gives 0.5 as its first
// bound and 2 as its second.
ParticleRange ReadRange(const json& value, std::string_view field)
{
    const Vec2 v = PrefabFields::ReadVec2(value, field);
    return {v.x, v.y};
}

// Passing the current value as the default keeps it when the field is absent. A field that is
// present with the wrong JSON type makes value() throw instead of falling back.
void ReadDrawable(DrawableComponent& d, const json& f)
{
    d.sortingOrder = f.value("sortingOrder", d.sortingOrder);
    d.layer = f.value("layer", d.layer);
}

// The atlas is looked up only when a sprite is named, so an "atlas" field alone changes nothing
// here.
void ReadSpriteRenderer(SpriteRenderer& r, const json& f)
{
    ReadDrawable(r, f);
    if (f.contains("sprite"))
        r.sprite = PrefabFields::ReadSprite(f["sprite"], PrefabFields::AtlasOf(f), "sprite");
    if (f.contains("color"))
        r.color = PrefabFields::ReadColor(f["color"], "color");
    r.flipX = f.value("flipX", r.flipX);
    r.flipY = f.value("flipY", r.flipY);
}

// Points are appended to those the collider already has, and without the field its list is left
// untouched.
void ReadCollider(PolygonCollider2D& c, const json& f)
{
    if (f.contains("points"))
    {
        // Iterating a JSON object walks its values and iterating a number visits the number
        // itself, so without this test a malformed field would fail later with a less direct
        // message.
        if (!f["points"].is_array())
            throw PrefabError("field \"points\" must be an array of [x, y] points");
        for (const json& p : f["points"])
            c.points.push_back(PrefabFields::ReadVec2(p, "points"));
    }
    if (f.contains("offset"))
        c.offset = PrefabFields::ReadVec2(f["offset"], "offset");
    c.isTrigger = f.value("isTrigger", c.isTrigger);
}

void ReadParticleMain(ParticleSystem& p, const json& f)
{
    ReadDrawable(p, f);
    p.duration = f.value("duration", p.duration);
    p.looping = f.value("looping", p.looping);
    p.playOnAwake = f.value("playOnAwake", p.playOnAwake);
    p.useUnscaledTime = f.value("useUnscaledTime", p.useUnscaledTime);
    p.simulateInWorldSpace = f.value("simulateInWorldSpace", p.simulateInWorldSpace);
    p.maxParticles = f.value("maxParticles", p.maxParticles);
    // Each pair joins a field name to the address of its member, so one loop fills all three
    // ranges and skips absent ones.
    for (auto [name, range] : {std::pair{"startLifetime", &p.startLifetime},
                               std::pair{"startSpeed", &p.startSpeed}, std::pair{"startSize", &p.startSize}})
        if (f.contains(name))
            *range = ReadRange(f[name], name);
    // Sets both colours, so a prefab with only startColor gets a single colour. startColor2 has to
    // be read afterwards, or this line would overwrite it.
    if (f.contains("startColor"))
        p.startColor = p.startColor2 = PrefabFields::ReadColor(f["startColor"], "startColor");
    if (f.contains("startColor2"))
        p.startColor2 = PrefabFields::ReadColor(f["startColor2"], "startColor2");
    p.gravityModifier = f.value("gravityModifier", p.gravityModifier);
    p.randomSeed = f.value("randomSeed", p.randomSeed);
    if (f.contains("sprite"))
        p.sprite = PrefabFields::ReadSprite(f["sprite"], PrefabFields::AtlasOf(f), "sprite");
}

// Reads emission, shape and the curves over lifetime. The list fields are appended in file order,
// and an absent list adds nothing.
void ReadParticleShape(ParticleSystem& p, const json& f)
{
    p.rateOverTime = f.value("rateOverTime", p.rateOverTime);
    // A burst without a time fires at 0, and one without a count emits 10.
    for (const json& b : f.value("bursts", json::array()))
        p.bursts.push_back({b.value("time", 0.0f), b.value("count", 10)});
    p.direction = f.value("direction", p.direction);
    p.spread = f.value("spread", p.spread);
    p.radius = f.value("radius", p.radius);
    // The time of a key may be left out and is then 0, but its colour is required: at() throws
    // when it is missing.
    for (const json& k : f.value("colorOverLifetime", json::array()))
        p.colorOverLifetime.push_back(
            {k.value("time", 0.0f), PrefabFields::ReadColor(k.at("color"), "colorOverLifetime")});
    // A key without a size counts as 1, so {"time": 0.5} alone adds the pair 0.5 and 1.
    for (const json& k : f.value("sizeOverLifetime", json::array()))
        p.sizeOverLifetime.push_back({k.value("time", 0.0f), k.value("size", 1.0f)});
    p.deathEmitCount = f.value("deathEmitCount", p.deathEmitCount);
}

// Reads only plain values; the renderers and the collider are references and are left to
// ResolveTile.
void ReadTile(ISOTileData& t, const json& f)
{
    t.type = f.value("type", t.type);
    t.number = f.value("number", t.number);
    t.TileKey = f.value("TileKey", t.TileKey);
    for (auto [name, point] : {std::pair{"num1Point", &t.num1Point}, std::pair{"num1Point2", &t.num1Point2},
                               std::pair{"num2Point", &t.num2Point}})
        if (f.contains(name))
            *point = PrefabFields::ReadVec3(f[name], name);
}

// The assignments are unconditional, so these pointers always take what ReadReference returns,
// whatever they held before.
void ResolveTile(ISOTileData& t, const json& f, const PrefabScope& scope)
{
    t.defaultSp = PrefabFields::ReadReference<SpriteRenderer>(f, "defaultSp", scope);
    t.colorSp = PrefabFields::ReadReference<SpriteRenderer>(f, "colorSp", scope);
    t.number1Sp = PrefabFields::ReadReference<SpriteRenderer>(f, "number1Sp", scope);
    t.number2Sp = PrefabFields::ReadReference<SpriteRenderer>(f, "number2Sp", scope);
    t.m_collider = PrefabFields::ReadReference<PolygonCollider2D>(f, "m_collider", scope);
}

// The order of NumberSprite matters, because GetNumberSprite indexes it by number: the fourth
// entry is the sprite for 3. One atlas serves the whole list.
void ReadTileResources(TileResMgr& r, const json& f)
{
    const std::string atlas = PrefabFields::AtlasOf(f);
    for (const json& s : f.value("NumberSprite", json::array()))
        r.NumberSprite.push_back(PrefabFields::ReadSprite(s, atlas, "NumberSprite"));
    // Templates go through the setters so that the manager owns the trees its raw pointers refer
    // to. The index by name is not built here; Init does that.
    if (f.contains("groundTileObj"))
        r.SetGroundTileObj(PrefabFields::ReadTemplate(f["groundTileObj"], "groundTileObj"));
    for (const json& t : f.value("TileObjs", json::array()))
        r.AddTileObj(PrefabFields::ReadTemplate(t, "TileObjs"));
}

// The first registration of a name wins, so readers installed elsewhere for engine components are
// kept. T is named explicitly by callers, as it cannot be deduced from a plain function or lambda.
// An omitted resolve is an empty function.
template <typename T>
void RegisterIfMissing(ComponentRegistry& registry, const char* name,
                       std::function<void(T&, const json&)> read,
                       std::function<void(T&, const json&, const PrefabScope&)> resolve = {})
{
    if (!registry.Find(name))
        registry.Register<T>(name, std::move(read), std::move(resolve));
}
} // namespace

void TileWorldComponents::Register(ComponentRegistry& registry)
{
    RegisterIfMissing<SpriteRenderer>(registry, "SpriteRenderer", ReadSpriteRenderer);
    RegisterIfMissing<PolygonCollider2D>(registry, "PolygonCollider2D", ReadCollider);
    // Both readers receive the same JSON object, each taking its own fields. The death emitter is
    // another component named by node path, so it is handled in the resolve step.
    RegisterIfMissing<ParticleSystem>(
        registry, "ParticleSystem",
        [](ParticleSystem& p, const json& f)
        {
            ReadParticleMain(p, f);
            ReadParticleShape(p, f);
        },
        [](ParticleSystem& p, const json& f, const PrefabScope& scope)
        { p.deathEmitter = PrefabFields::ReadReference<ParticleSystem>(f, "deathEmitter", scope); });

    registry.Register<ISOTileData>("ISOTileData", ReadTile, ResolveTile);
    registry.Register<ISOSceneData>(
        "ISOSceneData",
        [](ISOSceneData& s, const json& f) { s.initScale = f.value("initScale", s.initScale); },
        [](ISOSceneData& s, const json& f, const PrefabScope& scope)
        { s.defaultSp = PrefabFields::ReadReference<SpriteRenderer>(f, "defaultSp", scope); });
    // No functions are passed, so a prefab can carry this component but sets no fields on it.
    registry.Register<SpriteBlock>("SpriteBlock");
    registry.Register<TileResMgr>("TileResMgr", ReadTileResources);
    // The read function is empty because the fields are only node references, resolved through the
    // scope.
    registry.Register<EffMgr>("EffMgr", {},
                              [](EffMgr& e, const json& f, const PrefabScope& scope)
                              {
                                  e.PaintedFinishedEffTrans =
                                      PrefabFields::ReadNodeReference(f, "PaintedFinishedEffTrans", scope);
                                  e.PaintedLayerFinishedEffTrans = PrefabFields::ReadNodeReference(
                                      f, "PaintedLayerFinishedEffTrans", scope);
                              });
    // Follows the same pattern: no plain fields, just two nodes found by path.
    registry.Register<BGCtr>("BGCtr", {},
                             [](BGCtr& b, const json& f, const PrefabScope& scope)
                             {
                                 b.playDecorate = PrefabFields::ReadNodeReference(f, "playDecorate", scope);
                                 b.mapDecorate = PrefabFields::ReadNodeReference(f, "mapDecorate", scope);
                             });
}
