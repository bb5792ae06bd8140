#pragma once
// Links between scene parts and tiles that the level-editing tool draws in its scene view.
#include "tileworld/PtrSet.h"

#include <map>

class ISOSceneData;
class ISOTileData;

class TileDrawGizmos
{
public:
    static std::map<ISOSceneData*, PtrSet<ISOTileData>> drawLinkDict;

    static void Add(ISOSceneData* sd, ISOTileData* td) { drawLinkDict[sd].Add(td); }
    static void Remove(ISOSceneData* sd, ISOTileData* td);
    static void RemoveAll(ISOSceneData* sd) { drawLinkDict.erase(sd); }
    static void Clear() { drawLinkDict.clear(); }
};
