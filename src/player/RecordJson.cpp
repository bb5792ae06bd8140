#include "player/RecordJson.h"

#include "player/CommonRecord.h"
#include "player/EconomyRecord.h"
#include "player/JsonWriter.h"
#include "player/TutorialRecord.h"
#include "player/UserRecord.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <limits>
#include <stdexcept>
#include <vector>

namespace
{
using Json = nlohmann::ordered_json;

// ---- writing ----

void WriteOptional(JsonWriter& w, const std::optional<std::string>& text)
{
    if (text)
        w.String(*text);
    else
        w.Null();
}

template <typename V, typename F>
void WriteMap(JsonWriter& w, const OrderedMap<V>& map, F&& writeValue)
{
    w.BeginObject();
    for (const auto& [key, value] : map)
    {
        w.Key(key);
        writeValue(value);
    }
    w.EndObject();
}

void WriteTiles(JsonWriter& w, const std::vector<TileRecord>& tiles)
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

// Walks a parsed record and keeps the member path for error messages.
class Reader
{
public:
    [[noreturn]] void Fail(std::string_view expected) const
    {
        std::string path;
        for (std::string_view part : path_)
        {
            if (!path.empty())
                path.push_back('.');
            path.append(part);
        }
        throw FormatError(fmt::format("member \"{}\" is not {}", path, expected));
    }

    template <typename F>
    void Member(std::string_view name, F&& read)
    {
        path_.push_back(name);
        read();
        path_.pop_back();
    }

    void Bool(const Json& v, bool& out) const
    {
        if (v.is_null())
            return;
        if (!v.is_boolean())
            Fail("a boolean");
        out = v.get<bool>();
    }

    void Int(const Json& v, int32_t& out) const
    {
        if (v.is_null())
            return;
        constexpr double lo = std::numeric_limits<int32_t>::min();
        constexpr double hi = std::numeric_limits<int32_t>::max();
        if (v.is_number_unsigned())
        {
            if (v.get<uint64_t>() > static_cast<uint64_t>(hi))
                Fail("a 32-bit integer");
            out = static_cast<int32_t>(v.get<uint64_t>());
        }
        else if (v.is_number_integer())
        {
            int64_t n = v.get<int64_t>();
            if (n < lo || n > hi)
                Fail("a 32-bit integer");
            out = static_cast<int32_t>(n);
        }
        else if (v.is_number_float())
        {
            double d = v.get<double>();
            if (d != std::trunc(d) || d < lo || d > hi)
                Fail("a 32-bit integer");
            out = static_cast<int32_t>(d);
        }
        else
            Fail("a 32-bit integer");
    }

    void Double(const Json& v, double& out) const
    {
        if (v.is_null())
            return;
        if (!v.is_number())
            Fail("a number");
        out = v.get<double>();
    }

    void Text(const Json& v, std::string& out) const
    {
        if (v.is_null())
            return;
        if (!v.is_string())
            Fail("a string");
        out = v.get_ref<const std::string&>();
    }

    void Text(const Json& v, std::optional<std::string>& out) const
    {
        if (v.is_null())
        {
            out.reset();
            return;
        }
        if (!v.is_string())
            Fail("a string");
        out = v.get_ref<const std::string&>();
    }

    // Entries are merged into the map as it stands, so defaults such as the layer keys stay.
    template <typename V, typename F>
    void Map(const Json& v, OrderedMap<V>& out, F&& readValue)
    {
        if (v.is_null())
            return;
        if (!v.is_object())
            Fail("an object");
        for (const auto& [key, value] : v.items())
            Member(key, [&] { readValue(value, out[key]); });
    }

    // Calls `read(name, value)` for each member of an object, in text order.
    template <typename F>
    void Object(const Json& v, F&& read)
    {
        if (!v.is_object())
            Fail("an object");
        for (const auto& [key, value] : v.items())
            Member(key, [&] { read(key, value); });
    }

    void Tiles(const Json& v, std::vector<TileRecord>& out)
    {
        if (v.is_null())
            return;
        if (!v.is_array())
            Fail("an array");
        out.clear();
        out.reserve(v.size());
        for (const Json& item : v)
        {
            TileRecord& tile = out.emplace_back();
            Object(item,
                   [&](const std::string& key, const Json& value)
                   {
                       if (key == "pos")
                           Text(value, tile.pos);
                       else if (key == "isCol")
                           Bool(value, tile.isCol);
                   });
        }
    }

    void MapRecordOf(const Json& v, MapRecord& r)
    {
        Object(v,
               [&](const std::string& key, const Json& value)
               {
                   if (key == "levelName")
                       Text(value, r.levelName);
                   else if (key == "isFinish")
                       Bool(value, r.isFinish);
                   else if (key == "groundFinished")
                       Bool(value, r.groundFinished);
                   else if (key == "scene1Finished")
                       Bool(value, r.scene1Finished);
                   else if (key == "isPaintedOneGrid")
                       Bool(value, r.isPaintedOneGrid);
                   else if (key == "checkColDict")
                       Map(value, r.checkColDict,
                           [&](const Json& layer, MapRecord::NumberTiles& tiles) {
                               Map(layer, tiles,
                                   [&](const Json& list, std::vector<TileRecord>& out) { Tiles(list, out); });
                           });
                   else if (key == "numberFinishedDict")
                       Map(value, r.numberFinishedDict,
                           [&](const Json& layer, MapRecord::NumberFinished& flags)
                           { Map(layer, flags, [&](const Json& flag, bool& out) { Bool(flag, out); }); });
               });
    }

private:
    std::vector<std::string_view> path_;
};

template <typename F>
bool ReadRecord(std::string_view text, std::string& error, F&& readMember)
{
    try
    {
        Json root = Json::parse(text);
        Reader reader;
        reader.Object(root,
                      [&](const std::string& key, const Json& value) { readMember(reader, key, value); });
        return true;
    }
    catch (const nlohmann::json::exception& e)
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
                      [&](Reader& in, const std::string& key, const Json& value)
                      {
                          if (key == "isInitTotalFinishedLvNum")
                              in.Bool(value, r.isInitTotalFinishedLvNum);
                          else if (key == "totalFinishedLvNum")
                              in.Int(value, r.totalFinishedLvNum);
                          else if (key == "m_MapRecord")
                          {
                              // Null leaves the map as it is; anything else but an object is refused.
                              if (!value.is_object())
                                  in.Map(value, r.m_MapRecord, [](const Json&, MapRecord&) {});
                              else
                                  // A level entry stored as null carries no progress; it is dropped.
                                  for (const auto& [name, level] : value.items())
                                      if (!level.is_null())
                                          in.Member(name,
                                                    [&] { in.MapRecordOf(level, r.m_MapRecord[name]); });
                          }
                          else if (key == "lastBigLv")
                              in.Int(value, r.lastBigLv);
                      });
}

bool RecordJson::Read(std::string_view text, CommonRecord& r, std::string& error)
{
    return ReadRecord(text, error,
                      [&](Reader& in, const std::string& key, const Json& value)
                      {
                          if (key == "Miusc" || key == "miusc")
                              in.Bool(value, r.miusc);
                          else if (key == "Sound" || key == "sound")
                              in.Bool(value, r.sound);
                          else if (key == "LastMap")
                              in.Int(value, r.LastMap);
                          else if (key == "offLineUnixTime")
                              in.Text(value, r.offLineUnixTime);
                          else if (key == "versionName")
                              in.Text(value, r.versionName);
                          else if (key == "versionCode")
                              in.Text(value, r.versionCode);
                          else if (key == "firstOpen")
                              in.Bool(value, r.firstOpen);
                          else if (key == "Bucekt_not")
                              in.Bool(value, r.Bucekt_not);
                          else if (key == "offtime_not")
                              in.Double(value, r.offtime_not);
                      });
}

bool RecordJson::Read(std::string_view text, TutorialRecord& r, std::string& error)
{
    return ReadRecord(text, error,
                      [&](Reader& in, const std::string& key, const Json& value)
                      {
                          if (key == "m_tutorialDict")
                              in.Map(value, r.m_tutorialDict,
                                     [&](const Json& flag, bool& out) { in.Bool(flag, out); });
                          else if (key == "isTutorialFinished")
                              in.Bool(value, r.isTutorialFinished);
                          else if (key == "isTutorialNewRecord")
                              in.Bool(value, r.isTutorialNewRecord);
                      });
}

bool RecordJson::Read(std::string_view text, EconomyRecord& r, std::string& error)
{
    return ReadRecord(text, error,
                      [&](Reader& in, const std::string& key, const Json& value)
                      {
                          if (key == "CurrentStarPoint")
                          {
                              int32_t stars = r.CurrentStarPoint();
                              in.Int(value, stars);
                              r.CurrentStarPoint(stars);
                          }
                          else if (key == "PaintBucket")
                              in.Int(value, r.PaintBucket);
                          else if (key == "LimitBucket")
                              in.Int(value, r.LimitBucket);
                          else if (key == "PBTriggerRecoverUnixTime")
                              in.Text(value, r.PBTriggerRecoverUnixTime);
                          else if (key == "MaptoUnLockedStar")
                              in.Map(value, r.MaptoUnLockedStar,
                                     [&](const Json& stars, int32_t& out) { in.Int(stars, out); });
                          else if (key == "smallMapToUnLockedStar")
                              in.Map(value, r.smallMapToUnLockedStar,
                                     [&](const Json& stars, int32_t& out) { in.Int(stars, out); });
                      });
}
