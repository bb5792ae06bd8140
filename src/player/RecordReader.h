#pragma once
// Fills records straight from a stored text, member by member: a value of the wrong type or a
// member the record does not have is noted with its member path and skipped, and what reads is
// kept. Syntax errors throw JsonReadError from where they are met.
#include "player/JsonReader.h"
#include "player/MapRecord.h"
#include "player/RecordJson.h"
#include "player/RecordMap.h"
#include "player/TileRecord.h"

#include <fmt/format.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class RecordReader
{
public:
    RecordReader(std::string_view text, RecordDamage& damage) : in_(text), damage_(damage) {}

    // Notes the value at the current path as not being `expected` and skips it.
    void Damaged(std::string_view expected)
    {
        Note(path_.empty() ? fmt::format("the text is not {0}", expected)
                           : fmt::format("member \"{0}\" is not {1}", Path(), expected));
        in_.Skip();
    }

    void Note(std::string problem) { damage_.problems.push_back(std::move(problem)); }
    std::string Path() const
    {
        std::string path;
        for (std::string_view part : path_)
        {
            if (!path.empty())
                path.push_back('.');
            path.append(part);
        }
        return path;
    }
    // Problems noted so far: a part read without adding any is whole.
    size_t Problems() const { return damage_.problems.size(); }

    // Calls `member(name)` for each member of an object, in text order; `member` reads the
    // value or returns false for a name the record does not have. False when the value is not
    // an object.
    template <typename F>
    bool Object(F&& member)
    {
        if (in_.Peek() != JsonReader::Kind::Object)
        {
            Damaged("an object");
            return false;
        }
        in_.BeginObject();
        std::string name;
        while (in_.NextMember(name))
        {
            path_.push_back(name);
            if (!member(name))
            {
                // Nothing the game writes: most likely a name damaged on the disk.
                Note(fmt::format("unknown member \"{0}\"", Path()));
                in_.Skip();
            }
            path_.pop_back();
        }
        return true;
    }

    // Null stands for an absent value: the field keeps what it holds.
    bool TakeNull()
    {
        if (in_.Peek() != JsonReader::Kind::Null)
            return false;
        in_.ReadNull();
        return true;
    }

    void Bool(bool& out)
    {
        if (TakeNull())
            return;
        if (in_.Peek() != JsonReader::Kind::Bool)
            return Damaged("a boolean");
        out = in_.ReadBool();
    }

    void Int(int32_t& out)
    {
        if (TakeNull())
            return;
        if (in_.Peek() != JsonReader::Kind::Number)
            return Damaged("a 32-bit integer");
        JsonReader::Number n = in_.ReadNumber();
        constexpr double lo = std::numeric_limits<int32_t>::min();
        constexpr double hi = std::numeric_limits<int32_t>::max();
        if (n.value != std::trunc(n.value) || n.value < lo || n.value > hi)
            return Note(fmt::format("member \"{0}\" is not a 32-bit integer", Path()));
        out = n.fitsInt64 ? static_cast<int32_t>(n.integerValue) : static_cast<int32_t>(n.value);
    }

    void Double(double& out)
    {
        if (TakeNull())
            return;
        if (in_.Peek() != JsonReader::Kind::Number)
            return Damaged("a number");
        out = in_.ReadNumber().value;
    }

    // Texts are read whole before they replace the field, so a text cut short changes nothing.
    void Text(std::string& out)
    {
        if (TakeNull())
            return;
        if (in_.Peek() != JsonReader::Kind::String)
            return Damaged("a string");
        std::string text;
        in_.ReadString(text);
        out = std::move(text);
    }

    void Text(std::optional<std::string>& out)
    {
        if (TakeNull())
        {
            out.reset();
            return;
        }
        if (in_.Peek() != JsonReader::Kind::String)
            return Damaged("a string");
        std::string text;
        in_.ReadString(text);
        out = std::move(text);
    }

    // Entries are merged into the map as it stands, so defaults such as the layer keys stay;
    // an entry with a damaged value is left out.
    template <typename V, typename F>
    void Map(RecordMap<V>& out, F&& readValue)
    {
        if (TakeNull())
            return;
        Object(
            [&](const std::string& key)
            {
                const V* existing = out.Find(key);
                V value = existing ? *existing : V{};
                const size_t before = Problems();
                readValue(value);
                if (Problems() == before)
                    out.Set(key, std::move(value));
                return true;
            });
    }

    void Tiles(std::vector<TileRecord>& out)
    {
        if (TakeNull())
            return;
        if (in_.Peek() != JsonReader::Kind::Array)
            return Damaged("an array");
        out.clear();
        in_.BeginArray();
        while (in_.NextElement())
        {
            TileRecord& tile = out.emplace_back();
            Object(
                [&](const std::string& key)
                {
                    if (key == "pos")
                        Text(tile.pos);
                    else if (key == "isCol")
                        Bool(tile.isCol);
                    else
                        return false;
                    return true;
                });
        }
    }

    void Level(MapRecord& r)
    {
        Object(
            [&](const std::string& key)
            {
                if (key == "levelName")
                    Text(r.levelName);
                else if (key == "isFinish")
                    Bool(r.isFinish);
                else if (key == "groundFinished")
                    Bool(r.groundFinished);
                else if (key == "scene1Finished")
                    Bool(r.scene1Finished);
                else if (key == "isPaintedOneGrid")
                    Bool(r.isPaintedOneGrid);
                else if (key == "checkColDict")
                    Map(r.checkColDict, [&](MapRecord::NumberTiles& layer)
                        { Map(layer, [&](std::vector<TileRecord>& tiles) { Tiles(tiles); }); });
                else if (key == "numberFinishedDict")
                    Map(r.numberFinishedDict, [&](MapRecord::NumberFinished& layer)
                        { Map(layer, [&](bool& flag) { Bool(flag); }); });
                else
                    return false;
                return true;
            });
    }

    // A level with anything damaged inside is left out whole (the text keeps it in its
    // backup); the other levels load.
    void Levels(RecordMap<MapRecord>& levels)
    {
        if (TakeNull())
            return;
        Object(
            [&](const std::string& name)
            {
                // A level stored as null carries no progress; it is dropped.
                if (TakeNull())
                    return true;
                const MapRecord* existing = levels.Find(name);
                MapRecord level = existing ? *existing : MapRecord{};
                const size_t before = Problems();
                try
                {
                    Level(level);
                }
                catch (const JsonReadError&)
                {
                    damage_.droppedLevels.push_back(name);
                    throw;
                }
                if (Problems() == before)
                    levels.Set(name, std::move(level));
                else
                    damage_.droppedLevels.push_back(name);
                return true;
            });
    }

    void End() { in_.End(); }

private:
    JsonReader in_;
    RecordDamage& damage_;
    std::vector<std::string_view> path_;
};
