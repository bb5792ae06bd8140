#pragma once
// Builds template node trees from JSON prefab files and keeps each one for the run. Templates
// are detached (outside any scene), so their components stay inert; Instantiate copies them
// into the scene.
//
// A prefab file holds one node object:
//
//   {
//     "name": "Panel_Map",            text; the root defaults to the last part of the
//                                     resource name, a child to "Node"
//     "active": true,                 default true
//     "position": [0, 0, 0],          local; 2 or 3 numbers, z defaults to 0
//     "rotation": [0, 0, 90],         local Euler angles in degrees; 2 or 3 numbers
//     "scale": [1, 1, 1],             local; 2 or 3 numbers, z defaults to 1
//     "components": [                 in order; each type must be registered
//       { "type": "Image", "enabled": true, "fields": { "color": [1, 1, 1, 1] } },
//       { "type": "Button", "fields": { "target": "Bg/Icon" } }
//     ],
//     "children": [ { "name": "Bg", "children": [ { "name": "Icon" } ] } ]
//   }
//
// Every member is optional. Members not listed here are errors (a misspelt "chidren" would
// otherwise drop a subtree silently); what "fields" may hold is up to the component's reader.
// References inside the prefab are node paths from the root, resolved after the whole tree is
// built. Nesting is limited to 64 levels.
#include "engine/core/Node.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/ResourceFolder.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>

class PrefabLoader
{
public:
    static constexpr int kMaxDepth = 64;

    PrefabLoader(const ResourceFolder& folder, const ComponentRegistry& registry);

    // The template of a prefab resource, built on first use. Nothing when the resource is
    // missing; nothing and a logged error naming the file when it cannot be built.
    const Node* Load(std::string_view name);
    // Builds a tree from prefab text; `source` names it in errors. Throws PrefabError.
    std::unique_ptr<Node> Parse(std::string_view text, std::string_view source,
                                std::string_view defaultName = "Node") const;
    // Why the last Load() gave nothing.
    const std::string& LastError() const { return lastError_; }
    // Drops every cached template; pointers handed out before become invalid.
    void Clear() { cache_.clear(); }

private:
    const ResourceFolder& folder_;
    const ComponentRegistry& registry_;
    std::map<std::string, std::unique_ptr<Node>, std::less<>> cache_;
    std::string lastError_;
};
