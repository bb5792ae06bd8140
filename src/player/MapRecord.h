#pragma once
// One level's painting progress: which layers are done and, per layer and colour number, every
// tile with its painted flag.
#include "player/RecordMap.h"
#include "player/TileRecord.h"

#include <optional>
#include <string>
#include <vector>

class MapRecord
{
public:
    using NumberTiles = RecordMap<std::vector<TileRecord>>;
    using NumberFinished = RecordMap<bool>;

    static constexpr const char* Key_Tile1 = "One";
    static constexpr const char* Key_Tile2 = "Two";
    static constexpr const char* Key_Tile3 = "Three";

    // Starts with the three layer keys present and empty.
    MapRecord();

    std::optional<std::string> levelName;
    bool isFinish = false;
    bool groundFinished = false;
    bool scene1Finished = false;
    bool isPaintedOneGrid = false;
    RecordMap<NumberTiles> checkColDict;
    RecordMap<NumberFinished> numberFinishedDict;

    bool operator==(const MapRecord&) const = default;

    NumberTiles* GetCheckColDict(const std::string& TileKey);
    NumberFinished* GetNumFinishedDict(const std::string& TileKey);
    bool IsNumberFinished(const std::string& TileKey, const std::string& num) const;

    // One star per painted layer: 3 finished, 2 first scene layer, 1 ground, else 0.
    int GetStarCount() const;
};
