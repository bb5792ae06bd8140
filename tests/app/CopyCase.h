#pragma once
// The table of the component copy test: one row per registered component type, giving the type's
// fields in a prefab away from their defaults, the fields only code can set, and how to read every
// field back, so that a template and its copy can be compared field by field.
#include "FieldText.h"
#include "engine/core/Node.h"
#include "engine/render/Sprite.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class DrawableComponent;

// Every component a row's references may point at, one node per kind, under the row's root.
inline constexpr const char* kCopyTargets = R"([
  {"name": "Rect", "components": [{"type": "RectTransform"}]},
  {"name": "Image", "components": [{"type": "RectTransform"}, {"type": "Image"}]},
  {"name": "Label", "components": [{"type": "RectTransform"}, {"type": "Text"}, {"type": "LocalizationText"}]},
  {"name": "Sprite", "components": [{"type": "SpriteRenderer"}, {"type": "PolygonCollider2D"},
                                    {"type": "SpriteBlock"}]},
  {"name": "Particles", "components": [{"type": "ParticleSystem"}]},
  {"name": "Camera", "components": [{"type": "Camera"}]},
  {"name": "Tile", "components": [{"type": "ISOTileData"}]}
])";

struct CopyCase
{
    std::string type;
    // The component's "fields" object in a prefab.
    std::string fields;
    // Sets what prefabs cannot give, on the template's root; may be empty.
    std::function<void(Node& root)> set;
    // Every field, the component's enabled flag first.
    std::function<FieldList(const Component&)> show;
};

template <typename T>
CopyCase Row(std::string type, std::string fields, std::function<void(T&, Node&)> set,
             std::function<void(const T&, FieldText&)> show)
{
    CopyCase c{std::move(type), std::move(fields), {}, {}};
    if (set)
        c.set = [set](Node& root) { set(*root.GetComponent<T>(), root); };
    c.show = [show](const Component& component)
    {
        FieldText text(component);
        text("enabled", component.Enabled());
        if (show)
            show(static_cast<const T&>(component), text);
        return text.List();
    };
    return c;
}

template <typename T>
T* In(Node& root, const char* path)
{
    return root.Find(path)->GetComponent<T>();
}

// A tiny sprite told apart from others by its address.
std::shared_ptr<const Sprite> MakeSprite(const std::string& name);
void ShowDrawable(const DrawableComponent& d, FieldText& f);

std::vector<CopyCase> InterfaceCopyCases();
std::vector<CopyCase> WindowCopyCases();
std::vector<CopyCase> TileWorldCopyCases();
std::vector<CopyCase> TutorialCopyCases();
