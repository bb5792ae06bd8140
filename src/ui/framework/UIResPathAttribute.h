#pragma once
// The resource path of a window class's UI resource. A window class declares it as
//
//   static constexpr UIResPathAttribute uiResPath{"UIPrefabs/Windows/Map/Panel_Map"};
//
// and the window manager reads it when the window is first shown.
#include <string_view>

struct UIResPathAttribute
{
    std::string_view path;
};

// The framework's settings.
struct UIResourceDefine
{
    static constexpr bool usePathAttribute = true;
    static constexpr std::string_view excludeTagsForUIRoot = "";
    static constexpr std::string_view uiRootPrefabPath = "UIPrefabs/UI Root";
};
