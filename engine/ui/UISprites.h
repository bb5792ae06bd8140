#pragma once
// Interface sprites by atlas and name, read from the resource folder once per atlas and kept for
// the run. A missing atlas or sprite gives nothing and logs once.
#include "engine/render/Sprite.h"

#include <memory>
#include <string_view>

class UISprites
{
public:
    static constexpr std::string_view kDefaultAtlas = "UIAtlas/UI";

    static std::shared_ptr<const Sprite> Get(std::string_view atlas, std::string_view name);
    static std::shared_ptr<const Sprite> Get(std::string_view name) { return Get(kDefaultAtlas, name); }
    // Forgets every atlas (tests that move the resource folder).
    static void Clear();
};
