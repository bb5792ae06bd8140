/*
 * Collects which colour and sprite names exist, so that level sources can be checked against them.
 * Sprite names come from the atlas JSON files or from the lists in the art readme; both loaders
 * fill the same shared set and the same sets per pack, which HasSprite then searches. Loading only
 * adds names, and a loader that fails returns false with a message but keeps what it had added by
 * then.
 */
#include "tools/levelc/ArtCatalog.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace
{
bool ReadText(const std::string& path, std::string& text)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    std::ostringstream buffer;
    buffer << in.rdbuf();
    text = buffer.str();
    return !in.bad();
}

bool ReadJson(const std::string& path, nlohmann::json& json, std::string& error)
{
    std::string text;
    if (!ReadText(path, text))
    {
        error = path + ": cannot read the file";
        return false;
    }
    // Parsing with exceptions off yields a discarded value for bad text, so every failure leaves
    // through the error string. Callers may rely on getting an object.
    json = nlohmann::json::parse(text, nullptr, false);
    if (json.is_discarded() || !json.is_object())
    {
        error = path + ": not a JSON object";
        return false;
    }
    return true;
}

// The texts between backticks on one line.
std::vector<std::string> Quoted(const std::string& line)
{
    std::vector<std::string> names;
    std::size_t open = line.find('`');
    while (open != std::string::npos)
    {
        std::size_t close = line.find('`', open + 1);
        // An opening backtick without a partner is ignored: "`a`, `b" yields only a.
        if (close == std::string::npos)
            break;
        names.push_back(line.substr(open + 1, close - open - 1));
        open = line.find('`', close + 1);
    }
    return names;
}

// "40Map" -> "40".
std::string PackOfAtlas(const std::string& atlas)
{
    const std::string suffix = "Map";
    // A bare "Map" has no number before it and counts as no pack, just like "Tile".
    if (atlas.size() <= suffix.size() ||
        atlas.compare(atlas.size() - suffix.size(), suffix.size(), suffix) != 0)
        return {};
    std::string id = atlas.substr(0, atlas.size() - suffix.size());
    // Only digits make a pack, so "40aMap" gives an empty id.
    return id.find_first_not_of("0123456789") == std::string::npos ? id : std::string();
}
} // namespace

bool ArtCatalog::LoadPalette(const std::string& path, std::string& error)
{
    nlohmann::json json;
    if (!ReadJson(path, json, error))
        return false;
    for (const auto& [name, rgb] : json.items())
    {
        // The name is recorded even when its value is malformed. Such a colour is known, but
        // ColourValue returns nothing for it.
        colours_.insert(name);
        if (rgb.is_array() && rgb.size() == 3 &&
            std::all_of(rgb.begin(), rgb.end(),
                        [](const nlohmann::json& v) { return v.is_number_integer() && v >= 0 && v <= 255; }))
            values_[name] = Rgba8{rgb[0].get<std::uint8_t>(), rgb[1].get<std::uint8_t>(),
                                  rgb[2].get<std::uint8_t>(), 255};
    }
    if (colours_.empty())
    {
        error = path + ": the palette has no colours";
        return false;
    }
    return true;
}

std::optional<Rgba8> ArtCatalog::ColourValue(const std::string& name) const
{
    auto it = values_.find(name);
    if (it == values_.end())
        return std::nullopt;
    return it->second;
}

bool ArtCatalog::LoadAtlasDir(const std::string& dir, std::string& error)
{
    // With an error code the file system calls report a missing or unreadable folder without
    // throwing.
    std::error_code ec;
    if (!std::filesystem::is_directory(dir, ec))
    {
        error = dir + ": not a folder";
        return false;
    }
    for (const auto& entry : std::filesystem::directory_iterator(dir, ec))
    {
        if (entry.path().extension() != ".json")
            continue;
        const std::string atlas = entry.path().stem().string();
        const std::string pack = PackOfAtlas(atlas);
        // Atlases other than Tile and the numbered maps are passed over unread, so their sprites
        // stay unknown here.
        if (atlas != "Tile" && pack.empty())
            continue;
        nlohmann::json json;
        if (!ReadJson(entry.path().string(), json, error))
            return false;
        auto sprites = json.find("sprites");
        if (sprites == json.end() || !sprites->is_object())
        {
            error = entry.path().string() + ": no \"sprites\" object";
            return false;
        }
        // Tile serves every pack; "40Map" fills the set of pack "40" alone.
        std::set<std::string>& names = atlas == "Tile" ? shared_ : packs_[pack];
        for (const auto& [name, rect] : sprites->items())
            names.insert(name);
    }
    if (shared_.empty())
    {
        error = dir + ": no Tile.json with the shared sprites";
        return false;
    }
    // Reached only when every relevant atlas was read and shared names exist.
    atlasLoaded_ = true;
    return true;
}

bool ArtCatalog::LoadArtReadme(const std::string& path, std::string& error)
{
    std::string text;
    if (!ReadText(path, text))
    {
        error = path + ": cannot read the file";
        return false;
    }
    std::istringstream lines(text);
    bool inDecorations = false;
    // Null outside a list; it lets an indented line add to the bullet above it.
    std::set<std::string>* bullet = nullptr; // where the names of the current bullet go
    for (std::string line; std::getline(lines, line);)
    {
        // Any other second-level heading ends the section, while a "### " line does not match this
        // prefix and leaves it open.
        if (line.rfind("## ", 0) == 0)
            inDecorations = line == "## Decorations";
        const bool starts = line.rfind("- ", 0) == 0;
        const bool continues = bullet && line.rfind("  ", 0) == 0;
        // A blank or unindented line also closes the bullet, so indented text after it is not
        // taken for sprite names.
        if (!inDecorations || (!starts && !continues))
        {
            bullet = nullptr;
            continue;
        }
        std::vector<std::string> names = Quoted(line);
        if (starts)
        {
            // "- `40Map`: `balloon`, `flag`" lists a pack's own sprites.
            const std::string pack = names.empty() ? std::string() : PackOfAtlas(names.front());
            // A bullet that does not begin with a pack's atlas name lists shared sprites.
            bullet = pack.empty() ? &shared_ : &packs_[pack];
            // The atlas name is a label, not a sprite, and must not enter the set.
            if (!pack.empty())
                names.erase(names.begin());
        }
        bullet->insert(names.begin(), names.end());
    }
    if (shared_.empty())
    {
        error = path + ": no sprite lists under \"## Decorations\"";
        return false;
    }
    return true;
}

bool ArtCatalog::HasSprite(const std::string& bigId, const std::string& name) const
{
    if (shared_.contains(name))
        return true;
    // Only the given pack is searched, so a sprite belonging to another pack counts as missing; an
    // unknown id still finds the shared ones.
    auto pack = packs_.find(bigId);
    return pack != packs_.end() && pack->second.contains(name);
}
