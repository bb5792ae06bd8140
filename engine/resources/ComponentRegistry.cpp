/*
 * Maps component type names to the functions that create, read and resolve them, with one shared
 * instance built on first use.
 */
#include "engine/resources/ComponentRegistry.h"

ComponentRegistry& ComponentRegistry::Shared()
{
    static ComponentRegistry registry;
    return registry;
}

void ComponentRegistry::Register(std::string typeName, Entry entry)
{
    entries_[std::move(typeName)] = std::move(entry);
}

// The pointer stays valid while other names are registered, since map entries do not move.
const ComponentRegistry::Entry* ComponentRegistry::Find(std::string_view typeName) const
{
    auto it = entries_.find(typeName);
    return it == entries_.end() ? nullptr : &it->second;
}

std::vector<std::string> ComponentRegistry::TypeNames() const
{
    std::vector<std::string> names;
    for (const auto& [name, entry] : entries_)
        names.push_back(name);
    return names;
}
