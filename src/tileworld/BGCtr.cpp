/*
 * Passes both decoration pointers through the clone map when references are remapped.
 */
#include "tileworld/BGCtr.h"

#include "engine/core/CloneMap.h"

void BGCtr::RemapReferences(const CloneMap& map)
{
    map.RemapInPlace(playDecorate);
    map.RemapInPlace(mapDecorate);
}
