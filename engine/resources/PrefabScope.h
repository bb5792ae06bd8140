#pragma once
// The prefab being built, as seen by the resolvers of its components: references between
// components are written as node paths relative to the prefab's root ("" is the root itself,
// "Bg/Icon" its child Bg's child Icon).
#include "engine/core/Node.h"
#include "engine/core/TypeName.h"

#include <string>
#include <string_view>

class PrefabScope
{
public:
    explicit PrefabScope(Node& root) : root_(root) {}

    Node& Root() const { return root_; }
    // Nothing when no node has that path.
    Node* TryFindNode(std::string_view path) const;
    // These throw PrefabError when the node or the component is missing.
    Node& FindNode(std::string_view path) const;
    template <typename T>
    T& FindComponent(std::string_view path) const
    {
        Node& node = FindNode(path);
        if (T* component = node.GetComponent<T>())
            return *component;
        MissingComponent(path, TypeNameOf<T>());
    }

private:
    [[noreturn]] static void MissingComponent(std::string_view path, std::string_view typeName);

    Node& root_;
};
