#pragma once
// Component types that prefab files may name: type name → factory, field reader and an
// optional resolver that runs once the whole prefab is built, to point references at other
// nodes of the prefab by path. Readers and resolvers report bad fields by throwing (a
// PrefabError, or the JSON library's own errors); the loader adds the file and node to it.
#include "engine/core/Component.h"
#include "engine/resources/PrefabScope.h"

#include <nlohmann/json_fwd.hpp>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class ComponentRegistry
{
public:
    using Factory = std::function<std::unique_ptr<Component>()>;
    using FieldReader = std::function<void(Component&, const nlohmann::json& fields)>;
    using Resolver = std::function<void(Component&, const nlohmann::json& fields, const PrefabScope& scope)>;

    struct Entry
    {
        Factory create;
        FieldReader read;
        Resolver resolve;
    };

    // The registry the resource folder's prefabs are built with.
    static ComponentRegistry& Shared();

    // Registering a name again replaces the earlier entry.
    void Register(std::string typeName, Entry entry);

    template <typename T>
    void Register(std::string typeName, std::function<void(T&, const nlohmann::json&)> read = {},
                  std::function<void(T&, const nlohmann::json&, const PrefabScope&)> resolve = {})
    {
        Entry entry;
        entry.create = [] { return std::make_unique<T>(); };
        if (read)
            entry.read = [read](Component& c, const nlohmann::json& fields)
            { read(static_cast<T&>(c), fields); };
        if (resolve)
            entry.resolve = [resolve](Component& c, const nlohmann::json& fields, const PrefabScope& scope)
            { resolve(static_cast<T&>(c), fields, scope); };
        Register(std::move(typeName), std::move(entry));
    }

    const Entry* Find(std::string_view typeName) const;
    std::vector<std::string> TypeNames() const;

private:
    std::map<std::string, Entry, std::less<>> entries_;
};
