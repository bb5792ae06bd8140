#pragma once
// One small level of the old JSON levels; its scene parts are today's records.
#include "level/codec/CopyTile/ISOTileFile.h"
#include "level/codec/ISOSceneFile.h"
#include "level/codec/MapFileModel.h"

namespace CopyTile
{
using ISOSceneFile = ::ISOSceneFile;

class ISOMapFile : public MapFileModel<ISOTileFile, ISOSceneFile>
{
};

using TileDict = ISOMapFile::TileDict;
using ScenePartList = ISOMapFile::ScenePartList;
} // namespace CopyTile
