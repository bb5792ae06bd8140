#pragma once
// The rules `levelc compile` keeps, applied to a pack that was written some other way (its JSON
// form, for `levelc encode`): each level is read back into the form of a level source and goes
// through LevelSourceChecker, after the checks the source parser would have made.
#include "tools/levelc/ArtCatalog.h"
#include "tools/levelc/SourceErrors.h"

#include <string>

class LevelMapFile;

class PackChecker
{
public:
    // Adds each problem as "<file>: <level>: message"; false when there was any.
    static bool Check(const LevelMapFile& pack, const std::string& file, const ArtCatalog& art,
                      SourceErrors& errors);
};
