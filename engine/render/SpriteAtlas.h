#pragma once
// A texture page and the named sprites cut from it, read from "<name>.json" beside "<name>.png".
// Every fetch hands out a new Sprite object; all of them share the one page.
#include "engine/render/Sprite.h"

#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

class AtlasError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

class SpriteAtlas
{
public:
    // Reads the index and the page it names (beside the index). Throws AtlasError naming the
    // file and the fault.
    static std::shared_ptr<SpriteAtlas> LoadFile(const std::string& jsonPath);
    // The same from text already read; `readPage` returns the picture of a page name.
    using PageReader = std::function<Image(const std::string& pageName)>;
    static std::shared_ptr<SpriteAtlas> Parse(std::string_view jsonText, const std::string& sourceName,
                                              const PageReader& readPage);

    const std::string& Name() const { return name_; }
    const std::shared_ptr<const Texture>& Page() const { return page_; }
    int spriteCount() const { return static_cast<int>(entries_.size()); }
    std::vector<std::string> SpriteNames() const;
    // A new sprite for `name`, or none when the atlas has no such sprite.
    std::shared_ptr<Sprite> GetSprite(std::string_view name) const;

private:
    struct Entry
    {
        PixelRect rect;
        Vec2 pivot;
    };
    std::string name_;
    std::shared_ptr<const Texture> page_;
    float pixelsPerUnit_ = 64;
    std::map<std::string, Entry, std::less<>> entries_;
};
