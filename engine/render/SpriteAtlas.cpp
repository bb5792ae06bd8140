/*
 * Turns a JSON index and its page picture into an atlas whose sprites are cut out on request.
 * LoadFile reads the text and passes Parse a callback that fetches the page from the index's
 * folder, so Parse itself never opens a file. Parse checks the header, loads the page, validates
 * each rectangle against the page's size and only then wraps the picture in a Texture. GetSprite
 * later combines a stored entry with that one shared page, and what the checks reject is reported
 * as an AtlasError carrying the source name.
 */
#include "engine/render/SpriteAtlas.h"

#include "engine/image/Png.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace
{
int ReadInt(const nlohmann::json& sprite, const char* key, const std::string& where)
{
    auto it = sprite.find(key);
    if (it == sprite.end() || !it->is_number_integer())
        throw AtlasError(where + ": \"" + key + "\" must be an integer");
    return it->get<int>();
}

// Besides the type, this checks the value after narrowing to float: a JSON number such as 1e39 is
// well formed but does not fit a float, and is refused as not finite.
float ReadFloat(const nlohmann::json& sprite, const char* key, const std::string& where)
{
    auto it = sprite.find(key);
    if (it == sprite.end() || !it->is_number())
        throw AtlasError(where + ": \"" + key + "\" must be a number");
    const float v = it->get<float>();
    if (!std::isfinite(v))
        throw AtlasError(where + ": \"" + key + "\" is not finite");
    return v;
}
} // namespace

std::shared_ptr<SpriteAtlas> SpriteAtlas::LoadFile(const std::string& jsonPath)
{
    std::ifstream in(jsonPath, std::ios::binary);
    if (!in)
        throw AtlasError(jsonPath + ": cannot open the atlas index");
    std::stringstream text;
    text << in.rdbuf();
    const std::filesystem::path folder = std::filesystem::path(jsonPath).parent_path();
    return Parse(text.str(), jsonPath,
                 [&](const std::string& pageName)
                 {
                     // The page must sit beside the index: a name may not climb out of the folder.
                     const std::filesystem::path page(pageName);
                     // Comparing the name with its own last component rejects anything with a
                     // folder in it: "sub/a.png" has the filename "a.png", which differs.
                     if (page.empty() || page.is_absolute() || page.filename() != page)
                         throw AtlasError(jsonPath + ": page name \"" + pageName +
                                          "\" must be a plain file name");
                     try
                     {
                         return ReadPngFile((folder / page).string());
                     }
                     catch (const PngError& e)
                     {
                         // Rethrown as AtlasError so that callers of LoadFile handle one error
                         // type and see both the index and the page.
                         throw AtlasError(jsonPath + ": page " + pageName + ": " + e.what());
                     }
                 });
}

std::shared_ptr<SpriteAtlas> SpriteAtlas::Parse(std::string_view jsonText, const std::string& sourceName,
                                                const PageReader& readPage)
{
    // With exceptions turned off, bad JSON comes back as a discarded value, which the next check
    // turns into an AtlasError.
    nlohmann::json root = nlohmann::json::parse(jsonText, nullptr, false);
    if (root.is_discarded() || !root.is_object())
        throw AtlasError(sourceName + ": not a JSON object");
    auto pageIt = root.find("page");
    if (pageIt == root.end() || !pageIt->is_string())
        throw AtlasError(sourceName + ": \"page\" must be a file name");
    auto atlas = std::make_shared<SpriteAtlas>();
    atlas->name_ = std::filesystem::path(sourceName).stem().string();
    // Without the key the atlas keeps its default of 64, so a 128 pixel wide sprite is 2 units
    // wide. Zero must be refused because Sprite::Size divides by this value.
    if (auto ppu = root.find("pixelsPerUnit"); ppu != root.end())
    {
        if (!ppu->is_number() || !(ppu->get<float>() > 0))
            throw AtlasError(sourceName + ": \"pixelsPerUnit\" must be a positive number");
        atlas->pixelsPerUnit_ = ppu->get<float>();
    }
    auto sprites = root.find("sprites");
    if (sprites == root.end() || !sprites->is_object())
        throw AtlasError(sourceName + ": \"sprites\" must be an object");

    // Loaded before the sprites are read, because their rectangles are checked against its size.
    Image page = readPage(pageIt->get<std::string>());
    for (const auto& [name, sprite] : sprites->items())
    {
        const std::string where = sourceName + ": sprite \"" + name + "\"";
        if (!sprite.is_object())
            throw AtlasError(where + " must be an object");
        Entry e;
        e.rect = {ReadInt(sprite, "x", where), ReadInt(sprite, "y", where), ReadInt(sprite, "w", where),
                  ReadInt(sprite, "h", where)};
        e.pivot = {ReadFloat(sprite, "pivotX", where), ReadFloat(sprite, "pivotY", where)};
        const PixelRect& r = e.rect;
        // The subtraction avoids computing x + w, which could overflow for a huge x; it relies on
        // w and h having been found positive first. On a page 128 wide, a sprite with w = 32 may
        // start at x = 96 at most.
        if (r.w <= 0 || r.h <= 0 || r.x < 0 || r.y < 0 || r.x > page.Width() - r.w ||
            r.y > page.Height() - r.h)
            throw AtlasError(where + " lies outside the " + std::to_string(page.Width()) + " x " +
                             std::to_string(page.Height()) + " page");
        atlas->entries_.emplace(name, e);
    }
    // This moves the picture out of `page`, so it has to come after the loop that still reads its
    // size.
    atlas->page_ = std::make_shared<const Texture>(std::move(page), atlas->name_);
    // Made now rather than at the first grey draw, so no frame pays for it.
    atlas->page_->GreyCopy();
    return atlas;
}

std::vector<std::string> SpriteAtlas::SpriteNames() const
{
    std::vector<std::string> names;
    names.reserve(entries_.size());
    for (const auto& [name, entry] : entries_)
        names.push_back(name);
    return names;
}

// The sprite receives its own shared pointer to the page, so it stays usable after the atlas is
// gone. The map's transparent comparison finds a string_view without building a string.
std::shared_ptr<Sprite> SpriteAtlas::GetSprite(std::string_view name) const
{
    auto it = entries_.find(name);
    if (it == entries_.end())
        return nullptr;
    return std::make_shared<Sprite>(page_, it->second.rect, it->second.pivot, pixelsPerUnit_, it->first);
}
