/*
 * Keeps the part-to-tile link table and unlinks single tiles from it.
 */
#include "tileworld/TileDrawGizmos.h"

std::map<ISOSceneData*, PtrSet<ISOTileData>> TileDrawGizmos::drawLinkDict;

void TileDrawGizmos::Remove(ISOSceneData* sd, ISOTileData* td)
{
    // Uses find because indexing would add an entry for an unknown part.
    if (auto it = drawLinkDict.find(sd); it != drawLinkDict.end())
        it->second.Remove(td);
}
