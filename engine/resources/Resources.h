#pragma once
// The game's resource folder, reached from anywhere: texts, bytes and templates by name. The
// program sets the root once at start-up (the build's resources folder by default); loaders of
// other kinds (atlases, clips) resolve their files through Folder().
#include "engine/resources/PrefabLoader.h"
#include "engine/resources/ResourceFolder.h"

#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class Node;

class Resources
{
public:
    // Changing the root drops every cached template.
    static void SetRoot(std::filesystem::path root);
    static const std::filesystem::path& Root();
    static const ResourceFolder& Folder();

    static std::optional<std::string> LoadText(std::string_view path);
    static std::optional<std::vector<std::uint8_t>> LoadBytes(std::string_view path);
    static bool Exists(std::string_view path);
    static std::vector<std::string> List(std::string_view folder);
    static std::optional<std::filesystem::path>
    ResolveFile(std::string_view path, std::initializer_list<std::string_view> preferred = {});

    // A template built from the prefab file at `path` with ComponentRegistry::Shared(), kept for
    // the run; nothing when it is missing or broken (PrefabLoader's LastError() says why).
    static const Node* LoadPrefab(std::string_view path);
    static PrefabLoader& Prefabs();
    // Drops every cached template; pointers handed out before become invalid.
    static void UnloadAll();
};
