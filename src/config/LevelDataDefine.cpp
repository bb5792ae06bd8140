/*
 * Lists the catalogue columns that the table reader, the writer and the build id share; SortMaps,
 * an int32 at index 6, gets tag 65536 + 6 = 65542.
 */
#include "config/LevelDataDefine.h"

#include <array>

std::span<const ColumnDef<LevelDataDefine>> LevelDataDefine::Columns()
{
    using R = LevelDataDefine;
    static const std::array<ColumnDef<R>, 7> columns{{
        {"ID", 0, &R::ID},
        {"MapID", 1, &R::MapID},
        {"MapPreview", 2, &R::MapPreview},
        {"Name", 3, &R::Name},
        {"MapLockedPoint_iOS", 4, &R::MapLockedPoint_iOS},
        {"MapLockedPoint_Android", 5, &R::MapLockedPoint_Android},
        {"SortMaps", 6, &R::SortMaps},
    }};
    return columns;
}
