/*
 * Turns the five player records into compact JSON and back. Writing walks a record's fields in a
 * fixed order, and a user record can reuse the text of levels unchanged since an earlier write.
 * Reading goes through SalvageRecord, to which each record gives a function that matches member
 * names and fills fields, so that damage is noted and what was readable is kept. Read is the same
 * salvage with a verdict on top. The names written and the names matched must stay in step, or a
 * saved value is lost on loading.
 */
#include "player/RecordJson.h"

#include "player/CommonRecord.h"
#include "player/DailyRecord.h"
#include "player/EconomyRecord.h"
#include "player/JsonReader.h"
#include "player/JsonWriter.h"
#include "player/RecordReader.h"
#include "player/TutorialRecord.h"
#include "player/UserRecord.h"

#include <fmt/format.h>

#include <algorithm>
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
    // Null keeps an absent text apart from an empty one in the stored form.
    if (text)
        w.String(*text);
    else
        w.Null();
}

// `writeValue` has to write exactly one value per call, or the commas and colons no longer fit.
// For nested maps it calls WriteMap again; an empty map gives "{}".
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

// The general path for positions with characters that need escaping. It must produce the same
// members in the same order as AppendPlainTiles.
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
    // Joined around a position, these pieces have to spell what WriteTilesEscaped would write, for
    // example {"pos":"3,4","isCol":true}.
    static constexpr std::string_view kOpen = R"({"pos":")";
    static constexpr std::string_view kPainted = R"(","isCol":true})";
    static constexpr std::string_view kUnpainted = R"(","isCol":false})";
    // A comma, the tile without its position, and the closing bracket.
    static constexpr size_t kMostPerTile = 1 + kOpen.size() + kUnpainted.size() + 1;
    // Only an estimate for the first sizing; longer positions make the buffer grow inside the
    // loop.
    static constexpr size_t kUsualPosition = 8;
    const size_t start = out.size();
    // The tiles are written through a raw pointer, so the room must exist beforehand. With 26
    // fixed bytes and 8 for the position, 100 tiles get 3402 bytes, and the unused rest is cut off
    // at the end.
    out.resize(start + 1 + tiles.size() * (kMostPerTile + kUsualPosition) + 1);
    size_t used = start;
    out[used++] = '[';
    for (size_t i = 0; i < tiles.size(); ++i)
    {
        const std::string& pos = tiles[i].pos;
        // Asks for the room of the whole tile before its first byte is written. The fixed part
        // counts the longer "false" ending and one byte for the closing bracket, so that the
        // bracket after the loop fits without another check.
        if (out.size() - used < kMostPerTile + pos.size())
            out.resize(2 * out.size() + kMostPerTile + pos.size());
        // Taken anew for each tile, because the resize above may have moved the buffer.
        char* p = out.data() + used;
        if (i != 0)
            *p++ = ',';
        std::memcpy(p, kOpen.data(), kOpen.size());
        p += kOpen.size();
        for (char c : pos)
        {
            if (!JsonWriter::IsPlain(c))
            {
                // Drops the bracket and the tiles written so far, so the caller can start the
                // array again at the same place.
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
    // RawValue puts any comma due before the array and notes that a value was written; the
    // function inside adds the array text only.
    w.RawValue(
        [&](std::string& out)
        {
            if (AppendPlainTiles(out, tiles))
                return;
            // A new writer starts with no comma due, which is right here because RawValue has
            // already dealt with the one before the array.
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
    // Three levels deep: layer key, then colour number, then the array of tiles, as in
    // {"One":{"5":[...]}}.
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

using namespace std::string_view_literals;
using Reader = RecordReader;

// `member(reader, name)` reads a known member and returns true, or returns false for a name the
// record does not have. A syntax error ends the reading; what was read before it stays.
template <typename F>
RecordDamage SalvageRecord(std::string_view text, F&& member)
{
    RecordDamage damage;
    Reader reader(text, damage);
    try
    {
        reader.Object(
            [&](const std::string& name)
            {
                // The problem count before and after shows whether this member was read without
                // damage, as problems of earlier members are in the same list.
                const size_t before = reader.Problems();
                if (!member(reader, name))
                    return false;
                // Only a known member that added no problem is listed. One that was damaged, or
                // broken off by a syntax error, may have filled part of the record but stays off
                // the list.
                if (reader.Problems() == before)
                    damage.members.push_back(name);
                return true;
            });
        // Stands inside the try so that a syntax error found here also becomes a problem, and the
        // members already read stay.
        reader.End();
    }
    catch (const JsonReadError& e)
    {
        // Only syntax errors are turned into problems; other exceptions, such as a failed
        // allocation, go on to the caller.
        damage.problems.emplace_back(e.what());
    }
    return damage;
}

// Turns a damage report into a yes or no with one line of text. Problems "a" and "b" give "a; b",
// and the text of an earlier call is cleared first.
bool Strict(const RecordDamage& damage, std::string& error)
{
    error.clear();
    for (const std::string& problem : damage.problems)
        error.append(error.empty() ? "" : "; ").append(problem);
    return damage.Clean();
}
} // namespace

namespace
{
// A level entry as it is, or copied from what an earlier write made of it while it is unchanged.
// Whether `kept` holds its text afterwards.
bool WriteLevel(JsonWriter& w, std::string& out, const std::string& name, const MapRecord& level,
                uint64_t unchangedSince, KeptLevelTexts* kept)
{
    // The name is written on all paths and is not part of the kept text, which holds the level's
    // value alone.
    w.Key(name);
    if (!kept)
    {
        WriteMapRecord(w, level);
        return false;
    }
    if (const std::string* text = kept->Reusable(name, unchangedSince))
    {
        // Going through RawValue keeps the comma state right. Appending to `out` directly would
        // leave the writer as it was after the key, and the next level would follow without a
        // comma.
        w.RawValue([text](std::string& to) { to.append(*text); });
        return true;
    }
    // Marks the first byte of the value, behind the name and colon, so that the substr below
    // copies just this level's JSON.
    const size_t start = out.size();
    WriteMapRecord(w, level);
    // A stamp of 0 gives a later write nothing to match the text against, so no text is kept and
    // one from before is removed.
    if (unchangedSince)
        kept->levels.insert_or_assign(name, KeptLevelTexts::Text{unchangedSince, out.substr(start)});
    else
        kept->levels.erase(name);
    return unchangedSince != 0;
}

// Texts of levels no longer in the record, when `kept` holds more than the `held` just written.
void DropRemoved(const RecordMap<MapRecord>& levels, size_t held, KeptLevelTexts& kept)
{
    // Level names are unique and each held level has one kept text, so equal sizes mean nothing is
    // left over. With 12 texts and 10 held, two belong to levels that are gone, and only then is
    // the whole list walked.
    if (kept.levels.size() <= held)
        return;
    for (auto it = kept.levels.begin(); it != kept.levels.end();)
        it = levels.Contains(it->first) ? std::next(it) : kept.levels.erase(it);
}

std::string WriteUserRecord(const UserRecord& r, KeptLevelTexts* kept)
{
    std::string out;
    const size_t lastSize = kept ? kept->lastSize : 0;
    // Affects only how often the buffer grows, not what is written. After a write of 160,000 bytes
    // it reserves 160,000 + 10,000 + 4096 = 174,096; with no earlier size it assumes 4096 bytes
    // per level, so 50 levels get 205,056.
    out.reserve(lastSize ? lastSize + lastSize / 16 + 4096 : 256 + r.m_MapRecord.Size() * 4096);
    JsonWriter w(out);
    w.BeginObject();
    w.Key("isInitTotalFinishedLvNum");
    w.Bool(r.isInitTotalFinishedLvNum);
    w.Key("totalFinishedLvNum");
    w.Int(r.totalFinishedLvNum);
    w.Key("m_MapRecord");
    w.BeginObject();
    size_t held = 0;
    // Each true result adds one to `held`, the number of levels whose text is kept. Without
    // `kept`, 0 is passed as the stamp and the levels are written out in full.
    for (const auto& [name, level] : r.m_MapRecord)
        held += WriteLevel(w, out, name, level, kept ? r.m_MapRecord.UnchangedSince(name) : 0, kept);
    w.EndObject();
    w.Key("lastBigLv");
    w.Int(r.lastBigLv);
    w.EndObject();
    if (kept)
    {
        // Has to wait until the loop is done, because `held` is complete only then.
        DropRemoved(r.m_MapRecord, held, *kept);
        kept->lastSize = out.size();
    }
    return out;
}
} // namespace

std::string RecordJson::Write(const UserRecord& r)
{
    return WriteUserRecord(r, nullptr);
}

// `kept` serves as input and output: texts from the previous call are reused where they still
// apply, and it is brought up to date for the next one.
std::string RecordJson::Write(const UserRecord& r, KeptLevelTexts& kept)
{
    return WriteUserRecord(r, &kept);
}

std::string RecordJson::Write(const CommonRecord& r)
{
    std::string out;
    JsonWriter w(out);
    w.BeginObject();
    // The music and sound switches are written twice, here from the accessors and further down
    // from the fields in small letters. Salvage accepts both spellings.
    w.Key("Miusc");
    w.Bool(r.Miusc());
    w.Key("Sound");
    w.Bool(r.Sound());
    w.Key("ColourBlind");
    w.Bool(r.ColourBlind());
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
    // Double writes 0 for NaN or infinity, so such a value does not survive a save.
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
    // The flags are nested under their own member, so their keys cannot clash with the two record
    // flags that follow.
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
    // An absent stamp is written as null and must not become "0": IsRunningPBTrigger takes absent
    // as running and "0" as no cycle.
    WriteOptional(w, r.PBTriggerRecoverUnixTime);
    w.Key("MaptoUnLockedStar");
    WriteMap(w, r.MaptoUnLockedStar, [&](int32_t stars) { w.Int(stars); });
    w.Key("smallMapToUnLockedStar");
    WriteMap(w, r.smallMapToUnLockedStar, [&](int32_t stars) { w.Int(stars); });
    w.EndObject();
    return out;
}

std::string RecordJson::Write(const DailyRecord& r)
{
    std::string out;
    JsonWriter w(out);
    w.BeginObject();
    w.Key("bonusDays");
    WriteMap(w, r.bonusDays, [&](const std::string& level) { w.String(level); });
    w.EndObject();
    return out;
}

// Members the text does not mention keep the values `r` came in with, so a fresh record supplies
// the defaults. The same holds for the other overloads.
RecordDamage RecordJson::Salvage(std::string_view text, UserRecord& r)
{
    return SalvageRecord(text,
                         [&](Reader& in, const std::string& key)
                         {
                             // Each matching branch consumes the member's value with one read. The
                             // final branch returns false with the value still unread, which is
                             // how SalvageRecord learns that the name is unknown.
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

RecordDamage RecordJson::Salvage(std::string_view text, CommonRecord& r)
{
    return SalvageRecord(text,
                         [&](Reader& in, const std::string& key)
                         {
                             // Both spellings fill the same field, so the later one in the text
                             // wins; in a text written above that is the one in small letters.
                             if (key == "Miusc"sv || key == "miusc"sv)
                                 in.Bool(r.miusc);
                             else if (key == "Sound"sv || key == "sound"sv)
                                 in.Bool(r.sound);
                             else if (key == "ColourBlind"sv)
                                 in.Bool(r.colourBlind);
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

RecordDamage RecordJson::Salvage(std::string_view text, TutorialRecord& r)
{
    return SalvageRecord(text,
                         [&](Reader& in, const std::string& key)
                         {
                             // The map reader calls the function to fill one entry at a time, so
                             // it must read just that entry's flag.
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

RecordDamage RecordJson::Salvage(std::string_view text, EconomyRecord& r)
{
    return SalvageRecord(text,
                         [&](Reader& in, const std::string& key)
                         {
                             if (key == "CurrentStarPoint"sv)
                             {
                                 // The counter is private, so it is read through a local. Starting
                                 // from the current value means that a read which leaves the local
                                 // alone puts the old count back.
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

RecordDamage RecordJson::Salvage(std::string_view text, DailyRecord& r)
{
    return SalvageRecord(text,
                         [&](Reader& in, const std::string& key)
                         {
                             if (key != "bonusDays"sv)
                                 return false;
                             // The levels are plain strings here, so a null cannot be kept apart
                             // from an empty text as it is for optional members.
                             in.Map(r.bonusDays, [&](std::string& level) { in.Text(level); });
                             return true;
                         });
}

// A false result does not mean an untouched record: members that were readable are already stored
// in it. Callers that need all or nothing should read into a temporary record.
bool RecordJson::Read(std::string_view text, UserRecord& record, std::string& error)
{
    return Strict(Salvage(text, record), error);
}

bool RecordJson::Read(std::string_view text, CommonRecord& record, std::string& error)
{
    return Strict(Salvage(text, record), error);
}

bool RecordJson::Read(std::string_view text, TutorialRecord& record, std::string& error)
{
    return Strict(Salvage(text, record), error);
}

bool RecordJson::Read(std::string_view text, EconomyRecord& record, std::string& error)
{
    return Strict(Salvage(text, record), error);
}

// False both for a member that was missing and for one that was damaged, since neither gets onto
// the list.
bool RecordDamage::Has(std::string_view member) const
{
    return std::find(members.begin(), members.end(), member) != members.end();
}

bool RecordJson::Read(std::string_view text, DailyRecord& record, std::string& error)
{
    // Days already in `record` stay when the text does not mention them.
    return Strict(Salvage(text, record), error);
}
