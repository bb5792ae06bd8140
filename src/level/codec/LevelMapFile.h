#pragma once
// One level pack: the small levels of one big level, keyed by level name ("3-5").
#include "level/codec/ISOMapFile.h"
#include "level/codec/PackFileModel.h"

#include <nlohmann/json_fwd.hpp>

class LevelMapFile : public PackFileModel<LevelMapFile, ISOMapFile>
{
public:
    using PackFileModel::PackFileModel;
};

using LevelDict = LevelMapFile::LevelDict;

// The JSON view of a pack that the authoring tools read and write.
void to_json(nlohmann::ordered_json& j, const LevelMapFile& pack);
void from_json(const nlohmann::ordered_json& j, LevelMapFile& pack);
