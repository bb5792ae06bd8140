/*
 * Lists the daily level columns in a static array, so the returned span stays valid; a MapID value
 * carries tag (1 << 16) | 1 = 65537.
 */
#include "config/DailyLevelDataDefine.h"

#include <array>

std::span<const ColumnDef<DailyLevelDataDefine>> DailyLevelDataDefine::Columns()
{
    using R = DailyLevelDataDefine;
    static const std::array<ColumnDef<R>, 6> columns{{
        {"ID", 0, &R::ID},
        {"MapID", 1, &R::MapID},
        {"MapPreview", 2, &R::MapPreview},
        {"Name", 3, &R::Name},
        {"SortMaps", 4, &R::SortMaps},
        {"BannerImage", 5, &R::BannerImage},
    }};
    return columns;
}
