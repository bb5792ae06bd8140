#pragma once
// The painted steps of every level the player has painted, stored as one JSON text.
#include "painting/ReplayData.h"
#include "player/RecordJson.h"
#include "player/RecordMap.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

class LevelReplayData
{
public:
    // Level name -> its steps; a stored null entry reads as none.
    RecordMap<std::optional<ReplayData>> m_allLevelPaintedSteps;

    // The level's steps, created empty when the level has none yet.
    ReplayData& GetLevelPaintedStep(const std::string& lvName);
    bool AddStep(const std::string& lvName, const std::string& Tile_Key, const std::string& iso_str);
    void ClearLvStep(const std::string& lvName);
    void ClearAllSteps() { m_allLevelPaintedSteps.Clear(); }

    // {"m_allLevelPaintedSteps": {level: {"m_PaintedSteps": {layer: [cell, ...]}}}}
    std::string ToJson() const;
    // The same text, for a save: each level not handed out for changing since the last
    // WriteForSave() (see RecordMap::MarkUnchanged) is copied from what that write made of it, so
    // a save costs the levels painted since rather than the whole history. A level's steps must
    // therefore not be written through a pointer or reference taken before the last save.
    std::string WriteForSave();
    // Empty text gives an empty record. Whatever reads is taken: a level whose steps are not of
    // the stored shape is left out, and so is everything after a syntax error; `problems`
    // gets one line for each.
    static LevelReplayData FromJson(std::string_view text, std::vector<std::string>& problems);

private:
    std::string Write(KeptLevelTexts* kept) const;

    // The level texts of the last WriteForSave(), stamped as the entries were after it.
    KeptLevelTexts kept_;
};
