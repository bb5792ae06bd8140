#pragma once
// One pack of the old JSON levels, read only to be converted into a level pack.
#include "level/codec/CopyTile/ISOMapFile.h"
#include "level/codec/PackFileModel.h"

#include <nlohmann/json_fwd.hpp>

namespace CopyTile
{
class LevelMapFile : public PackFileModel<LevelMapFile, ISOMapFile>
{
public:
    using PackFileModel::PackFileModel;
};

// The old files: one JSON object per record, members named as the fields. Throws
// std::invalid_argument naming the member that does not fit.
void from_json(const nlohmann::ordered_json& j, LevelMapFile& pack);
} // namespace CopyTile
