#pragma once
// The msgpack form of each level pack record: encode into a writer, decode from a strict reader.
// Records are arrays read by position; nil is an absent record.
#include "level/codec/GTileFile.h"
#include "level/codec/ISOMapFile.h"
#include "level/codec/ISOSceneFile.h"
#include "level/codec/LevelMapFile.h"
#include "level/codec/Man.h"
#include "level/codec/STileFile.h"

#include <memory>

class MsgPackReader;
class MsgPackWriter;

struct LevelMapFileFormatter
{
    static void Serialize(MsgPackWriter& writer, const LevelMapFile* value);
    static std::unique_ptr<LevelMapFile> Deserialize(MsgPackReader& reader);
};

struct ISOMapFileFormatter
{
    static void Serialize(MsgPackWriter& writer, const ISOMapFile* value);
    static std::unique_ptr<ISOMapFile> Deserialize(MsgPackReader& reader);
};

// The union [tag, body]: 0 = GTileFile, 1 = STileFile.
struct ISOTileFileFormatter
{
    static void Serialize(MsgPackWriter& writer, const ISOTileFile* value);
    static std::unique_ptr<ISOTileFile> Deserialize(MsgPackReader& reader);
};

struct GTileFileFormatter
{
    static void Serialize(MsgPackWriter& writer, const GTileFile* value);
    static std::unique_ptr<GTileFile> Deserialize(MsgPackReader& reader);
};

struct STileFileFormatter
{
    static void Serialize(MsgPackWriter& writer, const STileFile* value);
    static std::unique_ptr<STileFile> Deserialize(MsgPackReader& reader);
};

struct ISOSceneFileFormatter
{
    static void Serialize(MsgPackWriter& writer, const ISOSceneFile* value);
    static std::unique_ptr<ISOSceneFile> Deserialize(MsgPackReader& reader);
};

struct ManFormatter
{
    static void Serialize(MsgPackWriter& writer, const Man* value);
    static std::unique_ptr<Man> Deserialize(MsgPackReader& reader);
};

// The top-level types that have a msgpack form.
template <typename T>
struct MessagePackFormatterOf
{
};
template <>
struct MessagePackFormatterOf<LevelMapFile>
{
    using type = LevelMapFileFormatter;
};
template <>
struct MessagePackFormatterOf<Man>
{
    using type = ManFormatter;
};

template <typename T>
concept HasMessagePackFormatter = requires
{
    typename MessagePackFormatterOf<T>::type;
};
