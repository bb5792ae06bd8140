/*
 * Gives static access to one process-wide resource folder and to the prefab templates built from
 * it. Path calls go straight to the folder, while templates go through a loader that is
 * constructed with that folder and keeps what it built. Both objects are function-local statics,
 * created on first use, so no start-up order has to be arranged.
 */
#include "engine/resources/Resources.h"

namespace
{
ResourceFolder& SharedFolder()
{
    static ResourceFolder folder;
    return folder;
}
} // namespace

void Resources::SetRoot(std::filesystem::path root)
{
    SharedFolder().SetRoot(std::move(root));
    // Comes after the new root is in place, so that a template cached under the old root cannot
    // answer for the same path under the new one.
    UnloadAll();
}

const std::filesystem::path& Resources::Root()
{
    return SharedFolder().Root();
}

const ResourceFolder& Resources::Folder()
{
    return SharedFolder();
}

std::optional<std::string> Resources::LoadText(std::string_view path)
{
    return SharedFolder().LoadText(path);
}

std::optional<std::vector<std::uint8_t>> Resources::LoadBytes(std::string_view path)
{
    return SharedFolder().LoadBytes(path);
}

bool Resources::Exists(std::string_view path)
{
    return SharedFolder().Exists(path);
}

std::vector<std::string> Resources::List(std::string_view folder)
{
    return SharedFolder().List(folder);
}

std::optional<std::filesystem::path> Resources::ResolveFile(std::string_view path,
                                                            std::initializer_list<std::string_view> preferred)
{
    return SharedFolder().Resolve(path, preferred);
}

const Node* Resources::LoadPrefab(std::string_view path)
{
    return Prefabs().Load(path);
}

PrefabLoader& Resources::Prefabs()
{
    // Evaluating the arguments finishes the folder before the loader exists, so at exit the loader
    // is destroyed first.
    static PrefabLoader loader(SharedFolder(), ComponentRegistry::Shared());
    return loader;
}

void Resources::UnloadAll()
{
    Prefabs().Clear();
}
