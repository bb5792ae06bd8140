#pragma once
// A folder of resources addressed by name: a relative path without extension ("Data/3",
// "Config", "UIPrefabs/Panel_Map"). A name resolves to the file of exactly that name when there
// is one, else to a file "<name>.<ext>" in the same folder; when several extensions exist, the
// caller's preferred extensions decide, then the sorted order, so the choice never depends on
// the file system. Names that would leave the folder (absolute, "..", ".", empty parts,
// backslashes) are refused with a logged error.
#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class ResourceFolder
{
public:
    // Without a root: "resources" beside the running program, else in the working folder.
    ResourceFolder();
    explicit ResourceFolder(std::filesystem::path root);

    const std::filesystem::path& Root() const { return root_; }
    void SetRoot(std::filesystem::path root) { root_ = std::move(root); }

    // The file a name stands for; nothing when it is missing or the name is refused.
    // `preferred` lists extensions with their dot (".json").
    std::optional<std::filesystem::path>
    Resolve(std::string_view name, std::initializer_list<std::string_view> preferred = {}) const;
    bool Exists(std::string_view name) const { return Resolve(name).has_value(); }
    // Every file the name may stand for, sorted: the file of exactly that name, or each
    // "<name>.<ext>". More than one is a choice Resolve makes for the caller.
    std::vector<std::filesystem::path> Candidates(std::string_view name) const;
    std::optional<std::string> LoadText(std::string_view name) const;
    std::optional<std::vector<std::uint8_t>> LoadBytes(std::string_view name) const;
    // Names of the files directly inside `folder` ("" for the root), as "folder/stem", sorted
    // and without duplicates.
    std::vector<std::string> List(std::string_view folder) const;

    // A whole file, for loaders that resolved the name themselves.
    static std::optional<std::string> ReadText(const std::filesystem::path& file);
    static std::optional<std::vector<std::uint8_t>> ReadBytes(const std::filesystem::path& file);

    // Whether a name stays inside the folder.
    static bool IsSafeName(std::string_view name);
    static std::filesystem::path DefaultRoot();

private:
    bool CheckName(std::string_view name) const;

    std::filesystem::path root_;
};
