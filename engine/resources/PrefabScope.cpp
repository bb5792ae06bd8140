/*
 * Looks up nodes by path from the prefab's root for resolvers, offering a null result or a
 * PrefabError, to which the loader adds the file and place.
 */
#include "engine/resources/PrefabScope.h"

#include "engine/resources/PrefabError.h"

Node* PrefabScope::TryFindNode(std::string_view path) const
{
    // The empty path means the root, so it is answered without a search.
    return path.empty() ? &root_ : root_.Find(path);
}

Node& PrefabScope::FindNode(std::string_view path) const
{
    if (Node* node = TryFindNode(path))
        return *node;
    throw PrefabError("no node at path \"" + std::string(path) + "\"");
}

void PrefabScope::MissingComponent(std::string_view path, std::string_view typeName)
{
    throw PrefabError("node \"" + std::string(path) + "\" has no " + std::string(typeName) + " component");
}
