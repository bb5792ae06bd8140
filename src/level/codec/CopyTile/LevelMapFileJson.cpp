// Reading the old JSON levels: a null member counts as absent, and numbers must be finite floats.
#include "level/codec/CopyTile/LevelMapFile.h"
#include "level/codec/PackJsonReader.h"

using namespace PackJson;

namespace CopyTile
{
namespace
{
// Adds a float reader to the inherited ones and is handed to LevelFromJson as its set of field
// readers. Int and Text come from the base, which looks members up through PresentMember.
struct Fields : MemberFields<PresentMember>
{
    // The fallback stands in only for an absent member; one of another type, such as the text
    // "1.5", fails with its path.
    static float Float(const ordered_json& object, const char* key, float fallback, const std::string& path)
    {
        const ordered_json* value = PresentMember(object, key);
        if (!value)
            return fallback;
        if (!value->is_number())
            Fail(Child(path, key), "expected a number");
        double number = value->get<double>();
        // Tested while still a double, because converting a value beyond the float range is
        // undefined. 1e39, for example, exceeds the limit of about 3.4e38 and is refused.
        if (number > std::numeric_limits<float>::max() || number < -std::numeric_limits<float>::max())
            Fail(Child(path, key), "number out of the float range");
        return static_cast<float>(number);
    }
};

// One record for ground and scene tiles alike.
std::unique_ptr<ISOTileFile> TileFromJson(const ordered_json& value, const std::string& path)
{
    return RecordFromJson<ISOTileFile>(value, path,
                                       [&](ISOTileFile& tile)
                                       {
                                           tile.num = Fields::Int(value, "num", path);
                                           tile.type = Fields::Text(value, "type", path);
                                           tile.pos = Fields::Text(value, "pos", path);
                                           tile.colorName = Fields::Text(value, "colorName", path);
                                       });
}

std::unique_ptr<ISOMapFile> OldLevelFromJson(const ordered_json& value, const std::string& path)
{
    return LevelFromJson<ISOMapFile, Fields>(value, path, TileFromJson);
}
} // namespace

void from_json(const ordered_json& j, LevelMapFile& pack)
{
    // Comes before any member is read, so a pack that is not an object is reported as such.
    RequireObject(j, "pack");
    pack.BigName = Fields::Text(j, "BigName", "pack");
    pack.levelData =
        MapFromJson<std::unique_ptr<ISOMapFile>>(Member(j, "levelData"), "levelData", OldLevelFromJson);
    // A pack without levels gets an empty dictionary, so code that walks the levels needs no
    // separate case.
    if (!pack.levelData)
        pack.levelData.emplace();
}
} // namespace CopyTile
