#pragma once
// One small level: its tile layers and its scene parts.
#include "level/codec/ISOSceneFile.h"
#include "level/codec/ISOTileFile.h"
#include "level/codec/MapFileModel.h"

class ISOMapFile : public MapFileModel<ISOTileFile, ISOSceneFile>
{
};

using TileDict = ISOMapFile::TileDict;
using LayerDict = ISOMapFile::LayerDict;
using ScenePartList = ISOMapFile::ScenePartList;
using ScenePartDict = ISOMapFile::ScenePartDict;
