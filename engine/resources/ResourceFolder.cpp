/*
 * Finds resource files under one root folder by names that may leave out the extension. A name is
 * checked first, then Candidates lists the matching files and Resolve picks one, by preferred
 * extension or else the first in sorted order. LoadText and LoadBytes read what Resolve picked,
 * while List goes the other way and turns a folder's files back into names. File system errors do
 * not throw in these lookups; they show up as empty results.
 */
#include "engine/resources/ResourceFolder.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <system_error>

namespace fs = std::filesystem;

namespace
{
// An empty file gives an empty container, which differs from the nullopt of a file that cannot be
// opened.
template <typename Container>
std::optional<Container> ReadWhole(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    if (!in)
        return std::nullopt;
    Container data{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (in.bad())
        return std::nullopt;
    return data;
}

// The error_code overload makes a missing or unreadable path count as false instead of throwing.
bool IsRegularFile(const fs::path& path)
{
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}
} // namespace

ResourceFolder::ResourceFolder() : root_(DefaultRoot()) {}

ResourceFolder::ResourceFolder(fs::path root) : root_(std::move(root)) {}

// Looks for "resources" beside the running program through the Linux /proc link. If the link
// cannot be read or the folder is not there, the result is relative to the working directory.
fs::path ResourceFolder::DefaultRoot()
{
    std::error_code ec;
    fs::path program = fs::read_symlink("/proc/self/exe", ec);
    if (!ec && fs::is_directory(program.parent_path() / "resources", ec))
        return program.parent_path() / "resources";
    return "resources";
}

bool ResourceFolder::IsSafeName(std::string_view name)
{
    if (name.empty() || name.front() == '/' || name.find('\\') != std::string_view::npos ||
        name.find('\0') != std::string_view::npos)
        return false;
    size_t start = 0;
    // The bound includes name.size() so that a trailing slash yields one last empty part: "ui/"
    // leaves start at 3, equal to the size, and is refused.
    while (start <= name.size())
    {
        size_t slash = std::min(name.find('/', start), name.size());
        std::string_view part = name.substr(start, slash - start);
        if (part.empty() || part == "." || part == "..")
            return false;
        start = slash + 1;
    }
    return true;
}

bool ResourceFolder::CheckName(std::string_view name) const
{
    if (IsSafeName(name))
        return true;
    Log::Error("Resource name \"{0}\" refused: it must be a relative path inside {1}", std::string(name),
               root_.string());
    return false;
}

// A file with exactly this name is the sole result; otherwise every file with the name plus one
// extension is collected. A refused name gives an empty list.
std::vector<fs::path> ResourceFolder::Candidates(std::string_view name) const
{
    std::vector<fs::path> candidates;
    if (!CheckName(name))
        return candidates;
    fs::path exact = root_ / fs::path(std::string(name));
    if (IsRegularFile(exact))
        return {exact};

    std::string stem = exact.filename().string() + ".";
    std::error_code ec;
    for (fs::directory_iterator it(exact.parent_path(), ec), end; !ec && it != end; it.increment(ec))
    {
        // The dot belongs to the stem, so "Map" matches Map.json but not Map2.json. A second dot
        // rules a file out too: Map.grey.png is found as "Map.grey", not as "Map".
        std::string file = it->path().filename().string();
        if (file.size() > stem.size() && file.compare(0, stem.size(), stem) == 0 &&
            file.find('.', stem.size()) == std::string::npos && IsRegularFile(it->path()))
            candidates.push_back(it->path());
    }
    // Directory order is unspecified; sorting makes Resolve's fallback choice repeatable.
    std::sort(candidates.begin(), candidates.end());
    return candidates;
}

std::optional<fs::path> ResourceFolder::Resolve(std::string_view name,
                                                std::initializer_list<std::string_view> preferred) const
{
    std::vector<fs::path> candidates = Candidates(name);
    if (candidates.empty())
        return std::nullopt;
    // The extensions form the outer loop, so their order decides, not that of the files. They
    // include the dot, as extension() does.
    for (std::string_view extension : preferred)
        for (const fs::path& candidate : candidates)
            if (candidate.extension() == extension)
                return candidate;
    // Preferences do not filter: if only Map.png exists, it is returned even when ".json" was
    // asked for.
    return candidates.front();
}

std::optional<std::string> ResourceFolder::ReadText(const fs::path& file)
{
    return ReadWhole<std::string>(file);
}

std::optional<std::vector<std::uint8_t>> ResourceFolder::ReadBytes(const fs::path& file)
{
    return ReadWhole<std::vector<std::uint8_t>>(file);
}

std::optional<std::string> ResourceFolder::LoadText(std::string_view name) const
{
    std::optional<fs::path> file = Resolve(name);
    return file ? ReadText(*file) : std::nullopt;
}

std::optional<std::vector<std::uint8_t>> ResourceFolder::LoadBytes(std::string_view name) const
{
    std::optional<fs::path> file = Resolve(name);
    return file ? ReadBytes(*file) : std::nullopt;
}

std::vector<std::string> ResourceFolder::List(std::string_view folder) const
{
    std::vector<std::string> names;
    // Trailing slashes are dropped first because CheckName would refuse them. An empty folder
    // means the root and skips that check, which rejects empty names.
    while (!folder.empty() && folder.back() == '/')
        folder.remove_suffix(1);
    if (!folder.empty() && !CheckName(folder))
        return names;
    std::string prefix = folder.empty() ? "" : std::string(folder) + "/";
    std::error_code ec;
    for (fs::directory_iterator it(root_ / fs::path(std::string(folder)), ec), end; !ec && it != end;
         it.increment(ec))
    {
        if (!IsRegularFile(it->path()))
            continue;
        std::string file = it->path().filename().string();
        // Hidden files are not resources.
        if (file.front() == '.')
            continue;
        // Removes only the last extension, which matches the names Candidates accepts.
        names.push_back(prefix + it->path().stem().string());
    }
    std::sort(names.begin(), names.end());
    // Map.json and Map.png both give "Map", which is listed once; unique drops only neighbours, so
    // the sort must come first.
    names.erase(std::unique(names.begin(), names.end()), names.end());
    return names;
}
