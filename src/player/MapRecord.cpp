/*
 * Holds one level's tile and finished-number tables under three fixed layer keys and derives its
 * stars from the completion flags.
 */
#include "player/MapRecord.h"

#include "engine/core/Log.h"

MapRecord::MapRecord()
{
    for (const char* key : {Key_Tile1, Key_Tile2, Key_Tile3})
    {
        checkColDict[key];
        numberFinishedDict[key];
    }
}

MapRecord::NumberTiles* MapRecord::GetCheckColDict(const std::string& TileKey)
{
    return checkColDict.Find(TileKey);
}

MapRecord::NumberFinished* MapRecord::GetNumFinishedDict(const std::string& TileKey)
{
    return numberFinishedDict.Find(TileKey);
}

// A missing layer and a missing number are treated alike: logged, then reported as unfinished.
bool MapRecord::IsNumberFinished(const std::string& TileKey, const std::string& num) const
{
    const NumberFinished* layer = numberFinishedDict.Find(TileKey);
    const bool* finished = layer ? layer->Find(num) : nullptr;
    if (!finished)
    {
        Log::Error("该数字是否填过的记录丢失了,-->" + num);
        return false;
    }
    return *finished;
}

// The highest flag wins alone: scene1Finished gives 2 even when groundFinished is false.
int MapRecord::GetStarCount() const
{
    if (isFinish)
        return 3;
    if (scene1Finished)
        return 2;
    return groundFinished ? 1 : 0;
}
