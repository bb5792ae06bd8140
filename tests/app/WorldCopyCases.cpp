/*
 * Lists the copy cases for the tile world's components and for the tutorial's drawing components.
 * A set step here can do more than assign fields: it makes a material and an atlas in memory, adds
 * a component to a target node and hands over owned nodes, so that state the JSON does not give is
 * also away from its default when the template is cloned. The show steps then read that state
 * back, and the four drawable types start with a shared helper for what they have in common.
 */
#include "CopyCase.h"
#include "engine/physics2d/PolygonCollider2D.h"
#include "engine/render/FrameOutline.h"
#include "engine/render/Material.h"
#include "engine/render/SortingGroup.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/SpriteRenderer.h"
#include "tileworld/BGCtr.h"
#include "tileworld/EffMgr.h"
#include "tileworld/ISOSceneData.h"
#include "tileworld/ISOTileData.h"
#include "tileworld/SpriteBlock.h"
#include "tileworld/TileResMgr.h"
#include "tutorial/HoleMask.h"

std::vector<CopyCase> TileWorldCopyCases()
{
    return {
        Row<SpriteRenderer>(
            "SpriteRenderer",
            R"({"sortingOrder": 3, "layer": 2, "color": [0.5, 0.5, 0.5], "flipX": true,
                                "flipY": true})",
            [](SpriteRenderer& r, Node&)
            {
                // Neither value comes from the JSON. The material is built from its name alone and
                // held by a shared pointer, so template and clone can hold the same one.
                r.sprite = MakeSprite("tile");
                r.sharedMaterial = std::make_shared<Material>("Game/SpriteBlock");
            },
            [](const SpriteRenderer& r, FieldText& f)
            {
                // sortingOrder and layer are set in the JSON but not listed in this row;
                // ShowDrawable is called first in the four rows that set this pair, and it stands
                // for what drawables share.
                ShowDrawable(r, f);
                f("sprite", r.sprite);
                f("color", r.color);
                f("flipX", r.flipX);
                f("flipY", r.flipY);
                f("sharedMaterial", r.sharedMaterial);
            }),
        Row<PolygonCollider2D>("PolygonCollider2D",
                               R"({"points": [[0, 0], [1, 0], [0, 1]], "offset": [2, 3], "isTrigger": true})",
                               {},
                               [](const PolygonCollider2D& c, FieldText& f)
                               {
                                   // The three corners differ, so their order counts as well as
                                   // their number.
                                   f("points", c.points);
                                   f("offset", c.offset);
                                   f("isTrigger", c.isTrigger);
                               }),
        Row<ParticleSystem>(
            "ParticleSystem",
            R"({"sortingOrder": 3, "layer": 2, "duration": 2, "looping": true, "playOnAwake": true,
                "useUnscaledTime": true, "simulateInWorldSpace": false, "maxParticles": 20,
                "startLifetime": [2, 3], "startSpeed": [4, 5], "startSize": [0.5, 0.6],
                "startColor": [1, 0, 0], "startColor2": [0, 1, 0], "gravityModifier": 0.5, "randomSeed": 9,
                "rateOverTime": 4, "bursts": [{"time": 0.5, "count": 3}], "direction": 45, "spread": 30,
                "radius": 1.5, "colorOverLifetime": [{"time": 1, "color": [0, 0, 1]}],
                "sizeOverLifetime": [{"time": 1, "size": 0}], "deathEmitCount": 2, "deathEmitter": "Particles"})",
            [](ParticleSystem& p, Node&) { p.sprite = MakeSprite("spark"); },
            [](const ParticleSystem& p, FieldText& f)
            {
                ShowDrawable(p, f);
                f("duration", p.duration);
                f("looping", p.looping);
                f("playOnAwake", p.playOnAwake);
                f("useUnscaledTime", p.useUnscaledTime);
                f("simulateInWorldSpace", p.simulateInWorldSpace);
                f("maxParticles", p.maxParticles);
                // The pairs for lifetime, speed and size have two different ends, such as 2 and 3,
                // so a copy that kept only one end would fail.
                f("startLifetime", p.startLifetime);
                f("startSpeed", p.startSpeed);
                f("startSize", p.startSize);
                f("startColor", p.startColor);
                f("startColor2", p.startColor2);
                f("gravityModifier", p.gravityModifier);
                f("rateOverTime", p.rateOverTime);
                f("bursts", p.bursts);
                f("direction", p.direction);
                f("spread", p.spread);
                f("radius", p.radius);
                f("colorOverLifetime", p.colorOverLifetime);
                f("sizeOverLifetime", p.sizeOverLifetime);
                f("sprite", p.sprite);
                f("randomSeed", p.randomSeed);
                // Particles names another node of the prefab, not the component under test, so the
                // clone has to point to the emitter in its own tree.
                f("deathEmitter", p.deathEmitter);
                f("deathEmitCount", p.deathEmitCount);
            }),
        Row<ISOTileData>(
            "ISOTileData",
            R"({"type": "Fence", "number": 5, "TileKey": "Two", "num1Point": [1, 2, 3], "num1Point2": [4, 5, 6],
                "num2Point": [7, 8, 9], "defaultSp": "Sprite", "colorSp": "Sprite", "number1Sp": "Sprite",
                "number2Sp": "Sprite", "m_collider": "Sprite"})",
            [](ISOTileData& t, Node& root)
            {
                // The JSON of this row leaves these values out, so they are added after parsing
                // and before the clone is made.
                t.iso_pos = {3, 4};
                t.initLocalPos = {1.5f, 2.5f};
                t.targetMapLayer = 2;
                t.IsAct = true;
                t.isColor = true;
                t.m_SpriteBlock = In<SpriteBlock>(root, "Sprite");
                // The group is added to the template's Sprite node before cloning, so the clone
                // gets a group of its own for m_SortingGroup to point to.
                t.m_SortingGroup = root.Find("Sprite")->AddComponent<SortingGroup>();
                t.painted = true;
            },
            [](const ISOTileData& t, FieldText& f)
            {
                f("type", t.type);
                f("iso_pos", t.iso_pos);
                f("defaultSp", t.defaultSp);
                f("colorSp", t.colorSp);
                f("number1Sp", t.number1Sp);
                f("number2Sp", t.number2Sp);
                f("initLocalPos", t.initLocalPos);
                f("targetMapLayer", t.targetMapLayer);
                f("IsAct", t.IsAct);
                f("m_collider", t.m_collider);
                f("TileKey", t.TileKey);
                f("number", t.number);
                f("isColor", t.isColor);
                // The three points use the numbers 1 to 9 once each, so neither two axes nor two
                // points can be exchanged without a visible change.
                f("num1Point", t.num1Point);
                f("num1Point2", t.num1Point2);
                f("num2Point", t.num2Point);
                f("m_SpriteBlock", t.m_SpriteBlock);
                f("m_SortingGroup", t.m_SortingGroup);
                f("painted", t.painted);
            }),
        Row<ISOSceneData>(
            "ISOSceneData", R"({"initScale": 0.5, "defaultSp": "Sprite"})",
            [](ISOSceneData& s, Node& root)
            {
                // linkTile refers to an ISOTileData on another node, Tile, so this row checks a
                // link between two game components as well as the plain values.
                s.linkTile = In<ISOTileData>(root, "Tile");
                s.initPos = {2, 3};
                s.m_Spriteblock = In<SpriteBlock>(root, "Sprite");
                s.SceneKey = "Scene1";
                s.painted = true;
            },
            [](const ISOSceneData& s, FieldText& f)
            {
                f("linkTile", s.linkTile);
                f("defaultSp", s.defaultSp);
                f("initPos", s.initPos);
                f("initScale", s.initScale);
                f("m_Spriteblock", s.m_Spriteblock);
                f("SceneKey", s.SceneKey);
                f("painted", s.painted);
            }),
        Row<SpriteBlock>("SpriteBlock", "{}", {}, {}),
        Row<TileResMgr>(
            "TileResMgr", "{}",
            [](TileResMgr& r, Node&)
            {
                r.NumberSprite = {MakeSprite("0"), MakeSprite("1")};
                // The unique_ptr arguments hand these nodes over to the manager, so they do not
                // have to be children of the prefab.
                r.SetGroundTileObj(std::make_unique<Node>("Ground"));
                r.AddTileObj(std::make_unique<Node>("Fence"));
                // Init comes after both tile objects are in place. TileObjDict is not assigned in
                // this step, yet show lists it, so these calls must have filled it by the time the
                // template is read.
                r.Init();
                // The atlas is parsed from text, and its page comes from the callback as a 1 by 1
                // image, so no file such as p.png has to exist.
                r.mapAtlasDict["1"] =
                    SpriteAtlas::Parse(R"({"page": "p.png", "pixelsPerUnit": 1, "sprites": {}})", "1Map.json",
                                       [](const std::string&) { return Image(1, 1); });
                r.burshSpriteDict["brush"] = MakeSprite("brush");
                r.allSpritesInEditor["fence"] = MakeSprite("fence");
                r.allSpritesPathInEditor["fence"] = "MapAtlas/Tile";
                // The callback returns an empty pointer because this row needs it to be set, not
                // to load an atlas.
                r.atlasLoader = [](const std::string&) { return std::shared_ptr<SpriteAtlas>(); };
            },
            [](const TileResMgr& r, FieldText& f)
            {
                f("NumberSprite", r.NumberSprite);
                f("groundTileObj", r.groundTileObj);
                f("TileObjs", r.TileObjs);
                f("TileObjDict", r.TileObjDict);
                f("mapAtlasDict", r.mapAtlasDict);
                f("burshSpriteDict", r.burshSpriteDict);
                f("allSpritesInEditor", r.allSpritesInEditor);
                f("allSpritesPathInEditor", r.allSpritesPathInEditor);
                f("atlasLoader", r.atlasLoader);
            }),
        Row<EffMgr>(
            "EffMgr", R"({"PaintedFinishedEffTrans": "Particles", "PaintedLayerFinishedEffTrans": "Rect"})",
            [](EffMgr& e, Node&) { e.DontDes = true; },
            [](const EffMgr& e, FieldText& f)
            {
                f("PaintedFinishedEffTrans", e.PaintedFinishedEffTrans);
                f("PaintedLayerFinishedEffTrans", e.PaintedLayerFinishedEffTrans);
                f("DontDes", e.DontDes);
            }),
        Row<BGCtr>("BGCtr", R"({"playDecorate": "Rect", "mapDecorate": "Image"})", {},
                   [](const BGCtr& b, FieldText& f)
                   {
                       f("playDecorate", b.playDecorate);
                       f("mapDecorate", b.mapDecorate);
                   }),
    };
}

// Both rows are filled by JSON alone, so a field added to either type needs a key here, or a set
// step, as well as a line in show.
std::vector<CopyCase> TutorialCopyCases()
{
    return {
        Row<HoleMask>("HoleMask",
                      R"({"sortingOrder": 3, "layer": 2, "color": [1, 0, 0, 0.5], "size": [50, 60],
                          "hole": [[0, 0], [1, 0], [1, 1]]})",
                      {},
                      [](const HoleMask& m, FieldText& f)
                      {
                          ShowDrawable(m, f);
                          f("color", m.color);
                          f("size", m.size);
                          f("hole", m.hole);
                      }),
        Row<FrameOutline>("FrameOutline",
                          R"({"sortingOrder": 3, "layer": 2, "color": [1, 0, 0], "glowColor": [0, 1, 0],
                              "width": 0.5, "glowWidth": 0.7, "points": [[0, 0], [2, 0], [2, 2]]})",
                          {},
                          [](const FrameOutline& o, FieldText& f)
                          {
                              ShowDrawable(o, f);
                              // Red against green and, below, 0.5 against 0.7: the outline and its
                              // glow use different values, so a copy that mixed the two would
                              // fail.
                              f("color", o.color);
                              f("glowColor", o.glowColor);
                              f("width", o.width);
                              f("glowWidth", o.glowWidth);
                              f("points", o.points);
                          }),
    };
}
