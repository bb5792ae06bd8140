/*
 * Holds the painted steps of all levels and turns them into JSON and back. Writing builds the text
 * by hand, level by level, so that a save can copy the text of an unchanged level instead of
 * formatting it again. Reading walks the text once and keeps the levels that are whole, while each
 * fault goes into a list of problems for the caller. A level can be absent, null or filled, and
 * null survives a load and a save until steps are asked for.
 */
#include "painting/LevelReplayData.h"

#include "engine/core/Log.h"
#include "player/JsonReader.h"
#include "player/JsonWriter.h"

#include <nlohmann/json.hpp>

#include <utility>

using Json = nlohmann::ordered_json;

namespace
{
const char* const kLevels = "m_allLevelPaintedSteps";
const char* const kSteps = "m_PaintedSteps";

using Kind = JsonReader::Kind;

// A text between quotes, escaped as a whole-tree dump escapes it, invalid UTF-8 replaced.
void AppendString(std::string& out, const std::string& text)
{
    // Plain texts are copied directly; the others go through the library, whose replace handler
    // keeps invalid UTF-8 from throwing in the middle of a save.
    if (!JsonWriter::IsPlain(text))
    {
        out.append(Json(text).dump(-1, ' ', false, Json::error_handler_t::replace));
        return;
    }
    out.push_back('"');
    out.append(text);
    out.push_back('"');
}

// {"m_PaintedSteps": {layer: [cell, ...]}}, or null for a stored null entry.
void AppendLevel(std::string& out, const std::optional<ReplayData>& data)
{
    if (!data)
    {
        out.append("null");
        return;
    }
    out.append("{\"").append(kSteps).append("\":{");
    bool firstLayer = true;
    for (const auto& [layer, cells] : data->m_PaintedSteps)
    {
        // The exchange returns the old flag, so only the first layer goes without a comma.
        if (!std::exchange(firstLayer, false))
            out.push_back(',');
        AppendString(out, layer);
        out.append(":[");
        for (size_t i = 0; i < cells.size(); ++i)
        {
            if (i)
                out.push_back(',');
            AppendString(out, cells[i]);
        }
        out.push_back(']');
    }
    out.append("}}");
}

// The steps of one level; false (the value skipped, `problems` told why) when anything in it is
// not of the stored shape.
bool ReadLevel(JsonReader& in, const std::string& lvName, ReplayData& data,
               std::vector<std::string>& problems)
{
    // Must be called while the faulty value is still unread: Skip consumes exactly that value, and
    // the loop around it can go on with the next one.
    auto damaged = [&](const std::string& what)
    {
        problems.push_back(what + " of level " + lvName);
        in.Skip();
        return false;
    };
    if (in.Peek() != Kind::Object)
        return damaged("the entry");
    in.BeginObject();
    // Once false it stays false, but reading goes on, so that all faults of the level are listed
    // and the reader ends up behind it. An object without members is a whole level with no steps.
    bool whole = true;
    std::string member;
    while (in.NextMember(member))
    {
        if (member != kSteps)
        {
            whole = damaged("unknown member \"" + member + "\"");
            continue;
        }
        if (in.Peek() == Kind::Null)
        {
            in.ReadNull();
            continue;
        }
        if (in.Peek() != Kind::Object)
        {
            whole = damaged("\"" + std::string(kSteps) + "\"");
            continue;
        }
        in.BeginObject();
        std::string layer;
        while (in.NextMember(layer))
        {
            // A layer without a list is the same as an absent one.
            if (in.Peek() == Kind::Null)
            {
                in.ReadNull();
                continue;
            }
            if (in.Peek() != Kind::Array)
            {
                whole = damaged("layer " + layer);
                continue;
            }
            ReplayData::StepList list;
            in.BeginArray();
            while (in.NextElement())
            {
                if (in.Peek() != Kind::String)
                {
                    whole = damaged("a step of layer " + layer);
                    continue;
                }
                // Reads straight into the new list element, which keeps the order of painting.
                in.ReadString(list.emplace_back());
            }
            data.m_PaintedSteps.Set(layer, std::move(list));
        }
    }
    return whole;
}

// Every level whose steps read whole, in text order.
void ReadLevels(JsonReader& in, LevelReplayData& result, std::vector<std::string>& problems)
{
    if (in.Peek() == Kind::Null)
    {
        in.ReadNull();
        return;
    }
    if (in.Peek() != Kind::Object)
    {
        problems.push_back("\"" + std::string(kLevels) + "\" is not an object");
        in.Skip();
        return;
    }
    in.BeginObject();
    std::string lvName;
    while (in.NextMember(lvName))
    {
        if (in.Peek() == Kind::Null)
        {
            in.ReadNull();
            // The null entry is kept, not dropped, so that a later save writes null again.
            result.m_allLevelPaintedSteps.Set(lvName, std::nullopt);
            continue;
        }
        ReplayData data;
        // The level is stored only after it has been read to its end, so a damaged or cut-off one
        // leaves no partial steps.
        if (ReadLevel(in, lvName, data, problems))
            result.m_allLevelPaintedSteps.Set(lvName, std::move(data));
    }
}
} // namespace

// Always gives a record to work on. Asking for an unknown level adds an empty entry, so even a
// replay of a level without steps puts that level into the next save.
ReplayData& LevelReplayData::GetLevelPaintedStep(const std::string& lvName)
{
    std::optional<ReplayData>* entry = m_allLevelPaintedSteps.Find(lvName);
    if (!entry)
        return m_allLevelPaintedSteps[lvName].emplace();
    if (!entry->has_value())
    {
        // A null entry is replaced, so that the steps painted from now on are kept.
        Log::Error("ReplayData获取失败,这里重新生成一个");
        entry->emplace();
    }
    return **entry;
}

bool LevelReplayData::AddStep(const std::string& lvName, const std::string& Tile_Key,
                              const std::string& iso_str)
{
    return GetLevelPaintedStep(lvName).AddStep(Tile_Key, iso_str);
}

// Looks the level up without creating it: an unknown level stays absent and a null entry stays
// null.
void LevelReplayData::ClearLvStep(const std::string& lvName)
{
    if (std::optional<ReplayData>* entry = m_allLevelPaintedSteps.Find(lvName); entry && entry->has_value())
        (*entry)->ClearStep();
}

std::string LevelReplayData::ToJson() const
{
    // Without kept texts each level is formatted anew and kept_ is left alone, which lets this
    // method be const.
    return Write(nullptr);
}

std::string LevelReplayData::WriteForSave()
{
    // Write has to run before MarkUnchanged, since it compares the stamps of the previous save to
    // decide which texts can be copied.
    std::string out = Write(&kept_);
    // Every level's text is now the one just written or copied: all of them hold until changed.
    const uint64_t stamp = m_allLevelPaintedSteps.MarkUnchanged();
    // Renews the stamp on the texts of existing levels and drops those of removed levels. The
    // iterator moves on either through the increment or through the result of erase.
    for (auto it = kept_.levels.begin(); it != kept_.levels.end();)
        if (m_allLevelPaintedSteps.Contains(it->first))
            (it++)->second.unchangedSince = stamp;
        else
            it = kept_.levels.erase(it);
    kept_.lastSize = out.size();
    return out;
}

std::string LevelReplayData::Write(KeptLevelTexts* kept) const
{
    std::string out;
    // Reserves the last size plus a sixteenth and 4096 bytes, so that a slightly longer record
    // fits without regrowing: 160000 becomes 174096.
    out.reserve(kept && kept->lastSize ? kept->lastSize + kept->lastSize / 16 + 4096 : 4096);
    out.append("{\"").append(kLevels).append("\":{");
    bool first = true;
    for (const auto& [lvName, data] : m_allLevelPaintedSteps)
    {
        if (!std::exchange(first, false))
            out.push_back(',');
        AppendString(out, lvName);
        out.push_back(':');
        if (!kept)
        {
            AppendLevel(out, data);
            continue;
        }
        // The kept text covers only the level's value; its name and the colon are already written
        // above.
        if (const std::string* text = kept->Reusable(lvName, m_allLevelPaintedSteps.UnchangedSince(lvName)))
        {
            out.append(*text);
            continue;
        }
        const size_t start = out.size();
        AppendLevel(out, data);
        // Cuts the value just written out of the result. The stamp 0 is provisional, and
        // WriteForSave replaces it once the whole text is done.
        kept->levels.insert_or_assign(lvName, KeptLevelTexts::Text{0, out.substr(start)});
    }
    out.append("}}");
    return out;
}

// An empty text is a normal first start and reports no problem; a JSON null also gives an empty
// record.
LevelReplayData LevelReplayData::FromJson(std::string_view text, std::vector<std::string>& problems)
{
    LevelReplayData result;
    if (text.empty())
        return result;
    JsonReader in(text);
    try
    {
        if (in.Peek() == Kind::Null)
            in.ReadNull();
        else if (in.Peek() != Kind::Object)
        {
            problems.emplace_back("the text is not a JSON object");
            return result;
        }
        else
        {
            in.BeginObject();
            std::string member;
            while (in.NextMember(member))
            {
                if (member == kLevels)
                    ReadLevels(in, result, problems);
                else
                {
                    problems.push_back("unknown member \"" + member + "\"");
                    in.Skip();
                }
            }
        }
        in.End();
    }
    catch (const JsonReadError& e)
    {
        // What was read before the error stays in the result: if the text breaks off inside the
        // third level, the first two are kept and the third is missing.
        problems.emplace_back(e.what());
    }
    return result;
}
