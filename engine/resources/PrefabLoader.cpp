/*
 * Builds detached node trees from prefab JSON and caches them by resource name. Load resolves the
 * name to a file, reads it and hands the text to Parse, which runs a TreeBuilder over the parsed
 * document. The builder works in two passes: it creates every node and component first, then runs
 * the resolvers, because a reference may point to a node that comes later in the file. Failures
 * travel as PrefabError with the source and the place in the tree; Load turns them into a null
 * result and a stored message.
 */
#include "engine/resources/PrefabLoader.h"

#include "engine/core/Log.h"
#include "engine/resources/PrefabError.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <vector>

using nlohmann::json;

namespace
{
constexpr std::array<std::string_view, 7> kNodeMembers = {"name",  "active",     "position", "rotation",
                                                          "scale", "components", "children"};
constexpr std::array<std::string_view, 3> kComponentMembers = {"type", "enabled", "fields"};

template <size_t N>
bool Allowed(const std::array<std::string_view, N>& names, const std::string& member)
{
    return std::find(names.begin(), names.end(), member) != names.end();
}

// Builds one tree; components with a resolver wait until every node exists.
class TreeBuilder
{
public:
    // Keeps only a reference and a view, so the registry and the source text must outlive the
    // builder.
    TreeBuilder(const ComponentRegistry& registry, std::string_view source)
        : registry_(registry), source_(source)
    {
    }

    std::unique_ptr<Node> Build(const json& document, std::string_view rootName)
    {
        // The root counts as level 1. If a resolver throws below, `root` still owns the whole tree
        // and frees it.
        auto root = BuildNode(document, std::string(rootName), "", 1);
        PrefabScope scope(*root);
        // Resolvers run in the order their components were attached: a node's own components
        // before those of its children.
        for (const Pending& p : pending_)
            Guard(p.where, [&] { p.entry->resolve(*p.component, *p.fields, scope); });
        return root;
    }

private:
    // A resolver call put off until the tree is complete. The component belongs to its node, the
    // entry to the registry and the fields to the JSON document, so all three must stay alive
    // until Build has finished.
    struct Pending
    {
        Component* component;
        const ComponentRegistry::Entry* entry;
        const json* fields;
        std::string where;
    };

    [[noreturn]] void Fail(const std::string& where, const std::string& what) const
    {
        throw PrefabError("Prefab " + std::string(source_) + ": " + where + ": " + what);
    }

    // Runs a reader or resolver and gives its failure the file and the place.
    template <typename Action>
    void Guard(const std::string& where, Action action) const
    {
        // PrefabError is itself a std::exception, so its handler must come first; otherwise its
        // message would also get the "bad fields" prefix meant for errors such as those of the
        // JSON library.
        try
        {
            action();
        }
        catch (const PrefabError& e)
        {
            Fail(where, e.what());
        }
        catch (const std::exception& e)
        {
            Fail(where, std::string("bad fields: ") + e.what());
        }
    }

    // Takes the z to use when only two numbers are given: a scale of [2, 3] becomes (2, 3, 1),
    // while a position of [2, 3] becomes (2, 3, 0).
    Vec3 ReadVector(const json& value, float defaultZ, const std::string& where, const char* member) const
    {
        bool ok = value.is_array() && (value.size() == 2 || value.size() == 3) &&
                  std::all_of(value.begin(), value.end(), [](const json& v) { return v.is_number(); });
        if (!ok)
            Fail(where, std::string("\"") + member + "\" must be an array of 2 or 3 numbers");
        return {value[0].get<float>(), value[1].get<float>(),
                value.size() == 3 ? value[2].get<float>() : defaultZ};
    }

    // `name` arrives as the default and is replaced if the node has its own. The function calls
    // itself for each child, passing down its path and the next depth.
    std::unique_ptr<Node> BuildNode(const json& j, std::string name, const std::string& parentPath, int depth)
    {
        // A provisional place built from the default name, for errors found before the real name
        // is known.
        std::string where = "node \"" + (parentPath.empty() ? name : parentPath + "/" + name) + "\"";
        if (!j.is_object())
            Fail(where, "a node must be a JSON object");
        // Checked on entry, before any child is visited, so recursion is bounded: level 64 is
        // accepted and level 65 fails.
        if (depth > PrefabLoader::kMaxDepth)
            Fail(where,
                 "nodes are nested deeper than " + std::to_string(PrefabLoader::kMaxDepth) + " levels");
        if (auto it = j.find("name"); it != j.end())
        {
            if (!it->is_string())
                Fail(where, "\"name\" must be a text");
            name = it->get<std::string>();
        }
        // Rebuilt with the final name, so later messages give the real path, such as
        // "Panel/Bg/Icon".
        std::string path = parentPath.empty() ? name : parentPath + "/" + name;
        where = "node \"" + path + "\"";
        // Comes after the name is read so that an unknown member is reported under the right node.
        for (const auto& [member, value] : j.items())
            if (!Allowed(kNodeMembers, member))
                Fail(where, "unknown member \"" + member + "\"");

        auto node = std::make_unique<Node>(name);
        if (auto it = j.find("active"); it != j.end())
        {
            if (!it->is_boolean())
                Fail(where, "\"active\" must be true or false");
            node->SetActive(it->get<bool>());
        }
        if (auto it = j.find("position"); it != j.end())
            node->SetLocalPosition(ReadVector(*it, 0, where, "position"));
        if (auto it = j.find("rotation"); it != j.end())
            node->SetLocalEulerAngles(ReadVector(*it, 0, where, "rotation"));
        if (auto it = j.find("scale"); it != j.end())
            node->SetLocalScale(ReadVector(*it, 1, where, "scale"));
        if (auto it = j.find("components"); it != j.end())
        {
            if (!it->is_array())
                Fail(where, "\"components\" must be an array");
            for (const json& c : *it)
                AddComponent(*node, c, where);
        }
        if (auto it = j.find("children"); it != j.end())
        {
            if (!it->is_array())
                Fail(where, "\"children\" must be an array");
            for (const json& child : *it)
                node->AddChild(BuildNode(child, "Node", path, depth + 1));
        }
        return node;
    }

    // Validates one component description, creates the component, reads its fields and attaches it
    // to the node, queuing its resolver if it has one.
    void AddComponent(Node& node, const json& c, const std::string& nodeWhere)
    {
        if (!c.is_object())
            Fail(nodeWhere, "a component must be a JSON object");
        for (const auto& [member, value] : c.items())
            if (!Allowed(kComponentMembers, member))
                Fail(nodeWhere, "unknown component member \"" + member + "\"");
        auto type = c.find("type");
        if (type == c.end() || !type->is_string())
            Fail(nodeWhere, "a component needs a \"type\" text");
        std::string typeName = type->get<std::string>();
        std::string where = nodeWhere + ", component \"" + typeName + "\"";
        const ComponentRegistry::Entry* entry = registry_.Find(typeName);
        if (!entry || !entry->create)
            Fail(where, "unknown component type");

        // Stands in when "fields" is absent, so readers and resolvers get an object in either
        // case. It is static because a queued resolver keeps a pointer to it after this function
        // returns.
        static const json kNoFields = json::object();
        const json* fields = &kNoFields;
        if (auto it = c.find("fields"); it != c.end())
        {
            if (!it->is_object())
                Fail(where, "\"fields\" must be a JSON object");
            fields = &*it;
        }
        // Until it is attached, the component is owned here, so a failure in between frees it. The
        // enabled flag and the fields are set before attaching, which means a reader runs while
        // the component has no node; work that needs other nodes belongs in the resolver.
        std::unique_ptr<Component> component = entry->create();
        if (auto it = c.find("enabled"); it != c.end())
        {
            if (!it->is_boolean())
                Fail(where, "\"enabled\" must be true or false");
            component->SetEnabled(it->get<bool>());
        }
        if (entry->read)
            Guard(where, [&] { entry->read(*component, *fields); });
        // Ownership passes to the node; the raw pointer is kept for the queued resolver.
        Component* raw = node.AttachComponent(std::move(component));
        if (entry->resolve)
            pending_.push_back({raw, entry, fields, where});
    }

    const ComponentRegistry& registry_;
    std::string_view source_;
    std::vector<Pending> pending_;
};
} // namespace

PrefabLoader::PrefabLoader(const ResourceFolder& folder, const ComponentRegistry& registry)
    : folder_(folder), registry_(registry)
{
}

// Does not touch the cache; the caller owns the tree. `document` lives until Build returns, as the
// queued resolvers need, since they point into it.
std::unique_ptr<Node> PrefabLoader::Parse(std::string_view text, std::string_view source,
                                          std::string_view defaultName) const
{
    json document;
    try
    {
        document = json::parse(text.begin(), text.end());
    }
    catch (const json::parse_error& e)
    {
        throw PrefabError("Prefab " + std::string(source) + ": not valid JSON: " + e.what());
    }
    return TreeBuilder(registry_, source).Build(document, defaultName);
}

// Only successes are cached, so a prefab that failed is looked up and tried again on the next
// call.
const Node* PrefabLoader::Load(std::string_view name)
{
    if (auto it = cache_.find(name); it != cache_.end())
        return it->second.get();
    // When both Map.json and Map.prefab exist, the .json file wins.
    std::optional<std::filesystem::path> file = folder_.Resolve(name, {".json", ".prefab"});
    // A file that exists but cannot be read ends in the same "not found" result as a missing one.
    std::optional<std::string> text = file ? ResourceFolder::ReadText(*file) : std::nullopt;
    if (!text)
    {
        lastError_ = "Prefab " + std::string(name) + ": not found in " + folder_.Root().string();
        return nullptr;
    }
    // Without a slash, rfind gives npos, and adding 1 wraps it to 0, so the whole name is kept;
    // "ui/Map" gives "Map".
    std::string_view stem = name.substr(name.rfind('/') + 1);
    try
    {
        auto tree = Parse(*text, std::string(name) + " (" + file->string() + ")", stem);
        // The cache holds the node through a unique_ptr, so the returned pointer survives later
        // loads and lasts until Clear or the loader's end.
        return cache_.emplace(std::string(name), std::move(tree)).first->second.get();
    }
    catch (const PrefabError& e)
    {
        lastError_ = e.what();
        Log::Error(lastError_);
        return nullptr;
    }
}
