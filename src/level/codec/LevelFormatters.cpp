/*
 * Translates level packs to and from msgpack, with one formatter per record type. A pack holds
 * levels, a level holds tile layers and scene-part lists, and each formatter calls the next one
 * down. A record is an array whose fields are known by position alone, so the write order and the
 * index tests in the matching reader must agree. Readers accept shorter arrays, leaving the
 * remaining fields at their defaults, and skip extra elements. Nil stands for a null record or an
 * absent container.
 */
#include "level/codec/LevelFormatters.h"

#include "level/codec/MsgPackReader.h"
#include "level/codec/MsgPackWriter.h"

#include <algorithm>

namespace
{
constexpr const char* kUnionError = "Invalid Union data was detected. Type:global::ISOTileFile";

// An absent map becomes nil and an empty one a header of 0, so the two stay distinct when read
// back. The callback must write exactly one value per key, or everything after it is misread.
template <typename V, typename WriteValue>
void WriteMap(MsgPackWriter& writer, const std::optional<OrderedMap<V>>& map, WriteValue writeValue)
{
    if (!map)
    {
        writer.WriteNil();
        return;
    }
    writer.WriteMapHeader(map->size());
    for (const auto& [key, value] : *map)
    {
        writer.WriteString(std::string_view(key));
        writeValue(value);
    }
}

// Never trusts the count for the allocation: every entry takes at least two bytes.
template <typename V, typename ReadValue>
std::optional<OrderedMap<V>> ReadMap(MsgPackReader& reader, ReadValue readValue)
{
    if (reader.TryReadNil())
        return std::nullopt;
    std::uint32_t count = reader.ReadMapHeader();
    std::optional<OrderedMap<V>> map(std::in_place);
    // With 10 bytes left, a header claiming a million entries reserves room for 5; the loop still
    // tries to read the full count.
    map->reserve(std::min<std::size_t>(count, reader.Remaining() / 2));
    for (std::uint32_t i = 0; i < count; ++i)
    {
        // Kept for the error below: by the time a repeated key is found its value has been read
        // too, and the reader stands beyond both.
        std::size_t keyAt = reader.Position();
        std::string_view key = reader.ReadMapKey();
        if (!map->try_emplace_new(key, readValue(reader)))
            reader.Fail("repeated map key \"" + std::string(key) + "\"", keyAt);
    }
    return map;
}

void WriteTiles(MsgPackWriter& writer, const std::optional<TileDict>& tiles)
{
    WriteMap(writer, tiles,
             [&](const std::unique_ptr<ISOTileFile>& tile)
             { ISOTileFileFormatter::Serialize(writer, tile.get()); });
}

std::optional<TileDict> ReadTiles(MsgPackReader& reader)
{
    return ReadMap<std::unique_ptr<ISOTileFile>>(reader, [](MsgPackReader& r)
                                                 { return ISOTileFileFormatter::Deserialize(r); });
}

void WriteParts(MsgPackWriter& writer, const std::optional<ScenePartList>& parts)
{
    if (!parts)
    {
        writer.WriteNil();
        return;
    }
    writer.WriteArrayHeader(parts->size());
    // A null part is written as nil and so keeps its place in the list.
    for (const auto& part : *parts)
        ISOSceneFileFormatter::Serialize(writer, part.get());
}

std::optional<ScenePartList> ReadParts(MsgPackReader& reader)
{
    if (reader.TryReadNil())
        return std::nullopt;
    std::uint32_t count = reader.ReadArrayHeader();
    std::optional<ScenePartList> parts(std::in_place);
    // An element takes at least one byte, so the bytes left limit the reservation: a count of 1000
    // with 40 bytes left reserves 40.
    parts->reserve(std::min<std::size_t>(count, reader.Remaining()));
    // A nil element comes back as a null pointer, which users of the list must expect.
    for (std::uint32_t i = 0; i < count; ++i)
        parts->push_back(ISOSceneFileFormatter::Deserialize(reader));
    return parts;
}
} // namespace

void LevelMapFileFormatter::Serialize(MsgPackWriter& writer, const LevelMapFile* value)
{
    if (!value)
    {
        writer.WriteNil();
        return;
    }
    // Two fields follow, the levels and then BigName; the header has to match the number of values
    // written.
    writer.WriteRecordHeader(2);
    WriteMap(writer, value->levelData,
             [&](const std::unique_ptr<ISOMapFile>& level)
             { ISOMapFileFormatter::Serialize(writer, level.get()); });
    writer.WriteString(value->BigName);
}

std::unique_ptr<LevelMapFile> LevelMapFileFormatter::Deserialize(MsgPackReader& reader)
{
    if (reader.TryReadNil())
        return nullptr;
    std::uint32_t count = reader.ReadArrayHeader();
    auto pack = std::make_unique<LevelMapFile>();
    // Makes levelData absent whatever a new pack starts with, so an array of length 0 does not
    // look like a pack with an empty level map.
    pack->levelData.reset();
    for (std::uint32_t i = 0; i < count; ++i)
    {
        // Element 0 is the level map and element 1 the name. Later elements must be skipped rather
        // than ignored, or the reader would stop inside the record.
        if (i == 0)
            pack->levelData = ReadMap<std::unique_ptr<ISOMapFile>>(
                reader, [](MsgPackReader& r) { return ISOMapFileFormatter::Deserialize(r); });
        else if (i == 1)
            reader.ReadStringInto(pack->BigName);
        else
            reader.Skip();
    }
    return pack;
}

void ISOMapFileFormatter::Serialize(MsgPackWriter& writer, const ISOMapFile* value)
{
    if (!value)
    {
        writer.WriteNil();
        return;
    }
    // Tile layers come first and scene parts second. Both are maps whose values may themselves be
    // absent, which is written as nil inside the map.
    writer.WriteRecordHeader(2);
    WriteMap(writer, value->mapData,
             [&](const std::optional<TileDict>& tiles) { WriteTiles(writer, tiles); });
    WriteMap(writer, value->allScenePartDict,
             [&](const std::optional<ScenePartList>& parts) { WriteParts(writer, parts); });
}

std::unique_ptr<ISOMapFile> ISOMapFileFormatter::Deserialize(MsgPackReader& reader)
{
    if (reader.TryReadNil())
        return nullptr;
    std::uint32_t count = reader.ReadArrayHeader();
    auto level = std::make_unique<ISOMapFile>();
    for (std::uint32_t i = 0; i < count; ++i)
    {
        // ReadTiles and ReadParts return an optional, so a nil layer keeps its key but holds no
        // dictionary.
        if (i == 0)
            level->mapData = ReadMap<std::optional<TileDict>>(reader, ReadTiles);
        else if (i == 1)
            level->allScenePartDict = ReadMap<std::optional<ScenePartList>>(reader, ReadParts);
        else
            reader.Skip();
    }
    return level;
}

void ISOTileFileFormatter::Serialize(MsgPackWriter& writer, const ISOTileFile* value)
{
    // A tile is written as a pair of type tag and record, because the reader cannot tell the two
    // types apart by their fields. A ground tile with num 5 and colorName "a" becomes [0, [5,
    // "a"]]. A null tile matches neither cast and ends as nil.
    if (const auto* ground = dynamic_cast<const GTileFile*>(value))
    {
        writer.WriteRecordHeader(2);
        writer.WriteInt32(0);
        GTileFileFormatter::Serialize(writer, ground);
    }
    else if (const auto* scene = dynamic_cast<const STileFile*>(value))
    {
        writer.WriteRecordHeader(2);
        // The tags 0 and 1 must stay in step with the cases in Deserialize.
        writer.WriteInt32(1);
        STileFileFormatter::Serialize(writer, scene);
    }
    else
    {
        writer.WriteNil();
    }
}

std::unique_ptr<ISOTileFile> ISOTileFileFormatter::Deserialize(MsgPackReader& reader)
{
    if (reader.TryReadNil())
        return nullptr;
    // Taken before the header is read, so the error points at the start of the pair.
    std::size_t at = reader.Position();
    // Unlike the records, the pair must have exactly two elements; any other length fails.
    if (reader.ReadArrayHeader() != 2)
        reader.Fail(kUnionError, at);
    switch (reader.ReadInt32())
    {
    case 0:
        return GTileFileFormatter::Deserialize(reader);
    case 1:
        return STileFileFormatter::Deserialize(reader);
    default:
        // The record of an unknown tag is passed over so that the next map key is read from the
        // right place. The cell keeps its key but holds a null tile.
        reader.Skip();
        return nullptr;
    }
}

void GTileFileFormatter::Serialize(MsgPackWriter& writer, const GTileFile* value)
{
    if (!value)
    {
        writer.WriteNil();
        return;
    }
    writer.WriteRecordHeader(2);
    writer.WriteInt32(value->num);
    writer.WriteString(value->colorName);
}

std::unique_ptr<GTileFile> GTileFileFormatter::Deserialize(MsgPackReader& reader)
{
    if (reader.TryReadNil())
        return nullptr;
    std::uint32_t count = reader.ReadArrayHeader();
    auto tile = std::make_unique<GTileFile>();
    for (std::uint32_t i = 0; i < count; ++i)
    {
        // An array of length 1 sets only num and leaves colorName absent.
        if (i == 0)
            tile->num = reader.ReadInt32();
        else if (i == 1)
            reader.ReadStringInto(tile->colorName);
        else
            reader.Skip();
    }
    return tile;
}

void STileFileFormatter::Serialize(MsgPackWriter& writer, const STileFile* value)
{
    if (!value)
    {
        writer.WriteNil();
        return;
    }
    writer.WriteRecordHeader(2);
    // Same shape as a ground tile, a number and a text, but here the text is the type.
    writer.WriteInt32(value->num);
    writer.WriteString(value->type);
}

std::unique_ptr<STileFile> STileFileFormatter::Deserialize(MsgPackReader& reader)
{
    if (reader.TryReadNil())
        return nullptr;
    std::uint32_t count = reader.ReadArrayHeader();
    auto tile = std::make_unique<STileFile>();
    for (std::uint32_t i = 0; i < count; ++i)
    {
        if (i == 0)
            tile->num = reader.ReadInt32();
        else if (i == 1)
            reader.ReadStringInto(tile->type);
        else
            reader.Skip();
    }
    return tile;
}

void ISOSceneFileFormatter::Serialize(MsgPackWriter& writer, const ISOSceneFile* value)
{
    if (!value)
    {
        writer.WriteNil();
        return;
    }
    // All six fields are written, even those at their defaults, because a gap would shift the
    // later positions.
    writer.WriteRecordHeader(6);
    writer.WriteString(value->name);
    writer.WriteSingle(value->x);
    writer.WriteSingle(value->y);
    writer.WriteString(value->linkTile);
    writer.WriteSingle(value->s);
    writer.WriteInt32(value->o);
}

std::unique_ptr<ISOSceneFile> ISOSceneFileFormatter::Deserialize(MsgPackReader& reader)
{
    if (reader.TryReadNil())
        return nullptr;
    std::uint32_t count = reader.ReadArrayHeader();
    auto part = std::make_unique<ISOSceneFile>();
    part->s = 0.0f; // fields the array leaves out keep the type default, not the new-part scale
    for (std::uint32_t i = 0; i < count; ++i)
    {
        // The index is the position in the file, so a new field can only be added at the end. An
        // array of three, ["a", 1.5, 2.0], sets name, x and y and leaves linkTile absent and s and
        // o at 0.
        switch (i)
        {
        case 0:
            reader.ReadStringInto(part->name);
            break;
        case 1:
            part->x = reader.ReadSingle();
            break;
        case 2:
            part->y = reader.ReadSingle();
            break;
        case 3:
            reader.ReadStringInto(part->linkTile);
            break;
        case 4:
            part->s = reader.ReadSingle();
            break;
        case 5:
            part->o = reader.ReadInt32();
            break;
        default:
            reader.Skip();
        }
    }
    return part;
}

void ManFormatter::Serialize(MsgPackWriter& writer, const Man* value)
{
    if (!value)
    {
        writer.WriteNil();
        return;
    }
    // Even a single field is wrapped in an array, which lets the reader handle length 0 or extra
    // elements as it does for the other records.
    writer.WriteRecordHeader(1);
    writer.WriteString(value->name);
}

std::unique_ptr<Man> ManFormatter::Deserialize(MsgPackReader& reader)
{
    if (reader.TryReadNil())
        return nullptr;
    std::uint32_t count = reader.ReadArrayHeader();
    auto man = std::make_unique<Man>();
    for (std::uint32_t i = 0; i < count; ++i)
    {
        if (i == 0)
            reader.ReadStringInto(man->name);
        else
            reader.Skip();
    }
    return man;
}
