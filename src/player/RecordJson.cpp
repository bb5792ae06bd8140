#include "player/RecordJson.h"

#include "player/CommonRecord.h"
#include "player/EconomyRecord.h"
#include "player/JsonReader.h"
#include "player/JsonWriter.h"
#include "player/TutorialRecord.h"
#include "player/UserRecord.h"

#include <fmt/format.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <stdexcept>
#include <vector>

namespace
{
// ---- writing ----

void WriteOptional(JsonWriter& w, const std::optional<std::string>& text)
{
    if (text)
        w.String(*text);
    else
        w.Null();
}

template <typename V, typename F>
void WriteMap(JsonWriter& w, const RecordMap<V>& map, F&& writeValue)
{
    w.BeginObject();
    for (const auto& [key, value] : map)
    {
        w.Key(key);
        writeValue(value);
    }
    w.EndObject();
}

void WriteTilesEscaped(JsonWriter& w, const std::vector<TileRecord>& tiles)
{
    w.BeginArray();
    for (const TileRecord& tile : tiles)
    {
        w.BeginObject();
        w.Key("pos");
        w.String(tile.pos);
        w.Key("isCol");
        w.Bool(tile.isCol);
        w.EndObject();
    }
    w.EndArray();
}

// The hot loop of a long history, about a hundred tiles per painted level: positions are plain
// "x,y" texts, so the array goes straight into the output in one pass. False, with `out` as it
// was, when a position needs escaping.
bool AppendPlainTiles(std::string& out, const std::vector<TileRecord>& tiles)
{
    static constexpr std::string_view kOpen = R"({"pos":")";
    static constexpr std::string_view kPainted = R"(","isCol":true})";
    static constexpr std::string_view kUnpainted = R"(","isCol":false})";
    // A comma, the tile without its position, and the closing bracket.
    static constexpr size_t kMostPerTile = 1 + kOpen.size() + kUnpainted.size() + 1;
    static constexpr size_t kUsualPosition = 8;
    const size_t start = out.size();
    out.resize(start + 1 + tiles.size() * (kMostPerTile + kUsualPosition) + 1);
    size_t used = start;
    out[used++] = '[';
    for (size_t i = 0; i < tiles.size(); ++i)
    {
        const std::string& pos = tiles[i].pos;
        if (out.size() - used < kMostPerTile + pos.size())
            out.resize(2 * out.size() + kMostPerTile + pos.size());
        char* p = out.data() + used;
        if (i != 0)
            *p++ = ',';
        std::memcpy(p, kOpen.data(), kOpen.size());
        p += kOpen.size();
        for (char c : pos)
        {
            if (!JsonWriter::IsPlain(c))
            {
                out.resize(start);
                return false;
            }
            *p++ = c;
        }
        if (tiles[i].isCol)
        {
            std::memcpy(p, kPainted.data(), kPainted.size());
            p += kPainted.size();
        }
        else
        {
            std::memcpy(p, kUnpainted.data(), kUnpainted.size());
            p += kUnpainted.size();
        }
        used = static_cast<size_t>(p - out.data());
    }
    out[used++] = ']';
    out.resize(used);
    return true;
}

void WriteTiles(JsonWriter& w, const std::vector<TileRecord>& tiles)
{
    w.RawValue(
        [&](std::string& out)
        {
            if (AppendPlainTiles(out, tiles))
                return;
            JsonWriter array(out);
            WriteTilesEscaped(array, tiles);
        });
}

void WriteMapRecord(JsonWriter& w, const MapRecord& r)
{
    w.BeginObject();
    w.Key("levelName");
    WriteOptional(w, r.levelName);
    w.Key("isFinish");
    w.Bool(r.isFinish);
    w.Key("groundFinished");
    w.Bool(r.groundFinished);
    w.Key("scene1Finished");
    w.Bool(r.scene1Finished);
    w.Key("isPaintedOneGrid");
    w.Bool(r.isPaintedOneGrid);
    w.Key("checkColDict");
    WriteMap(w, r.checkColDict,
             [&](const MapRecord::NumberTiles& layer)
             { WriteMap(w, layer, [&](const auto& t) { WriteTiles(w, t); }); });
    w.Key("numberFinishedDict");
    WriteMap(w, r.numberFinishedDict,
             [&](const MapRecord::NumberFinished& layer)
             { WriteMap(w, layer, [&](bool finished) { w.Bool(finished); }); });
    w.EndObject();
}

// ---- reading ----

struct FormatError : std::runtime_error
{
    using std::runtime_error::runtime_error;
};

using Kind = JsonReader::Kind;
using namespace std::string_view_literals;

// Fills records straight from the text and keeps the member path for error messages.
class Reader
{
public:
    explicit Reader(std::string_view text) : in_(text) {}

    [[noreturn]] void Fail(std::string_view expected) const
    {
        if (path_.empty())
            throw FormatError(fmt::format("the text is not {0}", expected));
        std::string path;
        for (std::string_view part : path_)
        {
            if (!path.empty())
                path.push_back('.');
            path.append(part);
        }
        throw FormatError(fmt::format("member \"{0}\" is not {1}", path, expected));
    }

    // Calls `member(name)` for each member of an object, in text order; `member` reads the
    // value or returns false to have it skipped.
    template <typename F>
    void Object(F&& member)
    {
        if (in_.Peek() != Kind::Object)
            Fail("an object");
        in_.BeginObject();
        std::string name;
        while (in_.NextMember(name))
        {
            path_.push_back(name);
            if (!member(name))
                in_.Skip();
            path_.pop_back();
        }
    }

    // Null stands for an absent value: the field keeps what it holds.
    bool TakeNull()
    {
        if (in_.Peek() != Kind::Null)
            return false;
        in_.ReadNull();
        return true;
    }

    void Bool(bool& out)
    {
        if (TakeNull())
            return;
        if (in_.Peek() != Kind::Bool)
            Fail("a boolean");
        out = in_.ReadBool();
    }

    void Int(int32_t& out)
    {
        if (TakeNull())
            return;
        if (in_.Peek() != Kind::Number)
            Fail("a 32-bit integer");
        JsonReader::Number n = in_.ReadNumber();
        constexpr double lo = std::numeric_limits<int32_t>::min();
        constexpr double hi = std::numeric_limits<int32_t>::max();
        if (n.value != std::trunc(n.value) || n.value < lo || n.value > hi)
            Fail("a 32-bit integer");
        out = n.fitsInt64 ? static_cast<int32_t>(n.integerValue) : static_cast<int32_t>(n.value);
    }

    void Double(double& out)
    {
        if (TakeNull())
            return;
        if (in_.Peek() != Kind::Number)
            Fail("a number");
        out = in_.ReadNumber().value;
    }

    void Text(std::string& out)
    {
        if (TakeNull())
            return;
        if (in_.Peek() != Kind::String)
            Fail("a string");
        in_.ReadString(out);
    }

    void Text(std::optional<std::string>& out)
    {
        if (TakeNull())
        {
            out.reset();
            return;
        }
        if (in_.Peek() != Kind::String)
            Fail("a string");
        in_.ReadString(out.emplace());
    }

    // Entries are merged into the map as it stands, so defaults such as the layer keys stay.
    template <typename V, typename F>
    void Map(RecordMap<V>& out, F&& readValue)
    {
        if (TakeNull())
            return;
        Object(
            [&](const std::string& key)
            {
                readValue(out[key]);
                return true;
            });
    }

    void Tiles(std::vector<TileRecord>& out)
    {
        if (TakeNull())
            return;
        if (in_.Peek() != Kind::Array)
            Fail("an array");
        out.clear();
        in_.BeginArray();
        while (in_.NextElement())
        {
            TileRecord& tile = out.emplace_back();
            Object(
                [&](const std::string& key)
                {
                    if (key == "pos"sv)
                        Text(tile.pos);
                    else if (key == "isCol"sv)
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
                if (key == "levelName"sv)
                    Text(r.levelName);
                else if (key == "isFinish"sv)
                    Bool(r.isFinish);
                else if (key == "groundFinished"sv)
                    Bool(r.groundFinished);
                else if (key == "scene1Finished"sv)
                    Bool(r.scene1Finished);
                else if (key == "isPaintedOneGrid"sv)
                    Bool(r.isPaintedOneGrid);
                else if (key == "checkColDict"sv)
                    Map(r.checkColDict, [&](MapRecord::NumberTiles& layer)
                        { Map(layer, [&](std::vector<TileRecord>& tiles) { Tiles(tiles); }); });
                else if (key == "numberFinishedDict"sv)
                    Map(r.numberFinishedDict, [&](MapRecord::NumberFinished& layer)
                        { Map(layer, [&](bool& flag) { Bool(flag); }); });
                else
                    return false;
                return true;
            });
    }

    void Levels(RecordMap<MapRecord>& levels)
    {
        if (TakeNull())
            return;
        Object(
            [&](const std::string& name)
            {
                // A level stored as null carries no progress; it is dropped.
                if (!TakeNull())
                    Level(levels[name]);
                return true;
            });
    }

    void End() { in_.End(); }

private:
    JsonReader in_;
    std::vector<std::string_view> path_;
};

// `member(reader, name)` reads a known member and returns true, or returns false to skip it.
template <typename F>
bool ReadRecord(std::string_view text, std::string& error, F&& member)
{
    try
    {
        Reader reader(text);
        reader.Object([&](const std::string& name) { return member(reader, name); });
        reader.End();
        return true;
    }
    catch (const JsonReadError& e)
    {
        error = e.what();
    }
    catch (const FormatError& e)
    {
        error = e.what();
    }
    return false;
}
} // namespace

std::string RecordJson::Write(const UserRecord& r)
{
    std::string out;
    out.reserve(256 + r.m_MapRecord.Size() * 4096);
    JsonWriter w(out);
    w.BeginObject();
    w.Key("isInitTotalFinishedLvNum");
    w.Bool(r.isInitTotalFinishedLvNum);
    w.Key("totalFinishedLvNum");
    w.Int(r.totalFinishedLvNum);
    w.Key("m_MapRecord");
    WriteMap(w, r.m_MapRecord, [&](const MapRecord& level) { WriteMapRecord(w, level); });
    w.Key("lastBigLv");
    w.Int(r.lastBigLv);
    w.EndObject();
    return out;
}

std::string RecordJson::Write(const CommonRecord& r)
{
    std::string out;
    JsonWriter w(out);
    w.BeginObject();
    w.Key("Miusc");
    w.Bool(r.Miusc());
    w.Key("Sound");
    w.Bool(r.Sound());
    w.Key("LastMap");
    w.Int(r.LastMap);
    w.Key("offLineUnixTime");
    w.String(r.offLineUnixTime);
    w.Key("versionName");
    WriteOptional(w, r.versionName);
    w.Key("versionCode");
    WriteOptional(w, r.versionCode);
    w.Key("firstOpen");
    w.Bool(r.firstOpen);
    w.Key("miusc");
    w.Bool(r.miusc);
    w.Key("sound");
    w.Bool(r.sound);
    w.Key("Bucekt_not");
    w.Bool(r.Bucekt_not);
    w.Key("offtime_not");
    w.Double(r.offtime_not);
    w.EndObject();
    return out;
}

std::string RecordJson::Write(const TutorialRecord& r)
{
    std::string out;
    JsonWriter w(out);
    w.BeginObject();
    w.Key("m_tutorialDict");
    WriteMap(w, r.m_tutorialDict, [&](bool finished) { w.Bool(finished); });
    w.Key("isTutorialFinished");
    w.Bool(r.isTutorialFinished);
    w.Key("isTutorialNewRecord");
    w.Bool(r.isTutorialNewRecord);
    w.EndObject();
    return out;
}

std::string RecordJson::Write(const EconomyRecord& r)
{
    std::string out;
    JsonWriter w(out);
    w.BeginObject();
    w.Key("CurrentStarPoint");
    w.Int(r.CurrentStarPoint());
    w.Key("PaintBucket");
    w.Int(r.PaintBucket);
    w.Key("LimitBucket");
    w.Int(r.LimitBucket);
    w.Key("PBTriggerRecoverUnixTime");
    WriteOptional(w, r.PBTriggerRecoverUnixTime);
    w.Key("MaptoUnLockedStar");
    WriteMap(w, r.MaptoUnLockedStar, [&](int32_t stars) { w.Int(stars); });
    w.Key("smallMapToUnLockedStar");
    WriteMap(w, r.smallMapToUnLockedStar, [&](int32_t stars) { w.Int(stars); });
    w.EndObject();
    return out;
}

bool RecordJson::Read(std::string_view text, UserRecord& r, std::string& error)
{
    return ReadRecord(text, error,
                      [&](Reader& in, const std::string& key)
                      {
                          if (key == "isInitTotalFinishedLvNum"sv)
                              in.Bool(r.isInitTotalFinishedLvNum);
                          else if (key == "totalFinishedLvNum"sv)
                              in.Int(r.totalFinishedLvNum);
                          else if (key == "m_MapRecord"sv)
                              in.Levels(r.m_MapRecord);
                          else if (key == "lastBigLv"sv)
                              in.Int(r.lastBigLv);
                          else
                              return false;
                          return true;
                      });
}

bool RecordJson::Read(std::string_view text, CommonRecord& r, std::string& error)
{
    return ReadRecord(text, error,
                      [&](Reader& in, const std::string& key)
                      {
                          if (key == "Miusc"sv || key == "miusc"sv)
                              in.Bool(r.miusc);
                          else if (key == "Sound"sv || key == "sound"sv)
                              in.Bool(r.sound);
                          else if (key == "LastMap"sv)
                              in.Int(r.LastMap);
                          else if (key == "offLineUnixTime"sv)
                              in.Text(r.offLineUnixTime);
                          else if (key == "versionName"sv)
                              in.Text(r.versionName);
                          else if (key == "versionCode"sv)
                              in.Text(r.versionCode);
                          else if (key == "firstOpen"sv)
                              in.Bool(r.firstOpen);
                          else if (key == "Bucekt_not"sv)
                              in.Bool(r.Bucekt_not);
                          else if (key == "offtime_not"sv)
                              in.Double(r.offtime_not);
                          else
                              return false;
                          return true;
                      });
}

bool RecordJson::Read(std::string_view text, TutorialRecord& r, std::string& error)
{
    return ReadRecord(text, error,
                      [&](Reader& in, const std::string& key)
                      {
                          if (key == "m_tutorialDict"sv)
                              in.Map(r.m_tutorialDict, [&](bool& flag) { in.Bool(flag); });
                          else if (key == "isTutorialFinished"sv)
                              in.Bool(r.isTutorialFinished);
                          else if (key == "isTutorialNewRecord"sv)
                              in.Bool(r.isTutorialNewRecord);
                          else
                              return false;
                          return true;
                      });
}

bool RecordJson::Read(std::string_view text, EconomyRecord& r, std::string& error)
{
    return ReadRecord(text, error,
                      [&](Reader& in, const std::string& key)
                      {
                          if (key == "CurrentStarPoint"sv)
                          {
                              int32_t stars = r.CurrentStarPoint();
                              in.Int(stars);
                              r.CurrentStarPoint(stars);
                          }
                          else if (key == "PaintBucket"sv)
                              in.Int(r.PaintBucket);
                          else if (key == "LimitBucket"sv)
                              in.Int(r.LimitBucket);
                          else if (key == "PBTriggerRecoverUnixTime"sv)
                              in.Text(r.PBTriggerRecoverUnixTime);
                          else if (key == "MaptoUnLockedStar"sv)
                              in.Map(r.MaptoUnLockedStar, [&](int32_t& stars) { in.Int(stars); });
                          else if (key == "smallMapToUnLockedStar"sv)
                              in.Map(r.smallMapToUnLockedStar, [&](int32_t& stars) { in.Int(stars); });
                          else
                              return false;
                          return true;
                      });
}
