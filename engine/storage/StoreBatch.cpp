#include "engine/storage/StoreBatch.h"

StoreBatch StoreBatch::Merge(StoreBatch older, StoreBatch newer)
{
    // Clearing everything makes whatever came before it irrelevant.
    if (newer.clearFirst)
        return newer;
    for (auto& [key, value] : newer.changes)
        older.changes.insert_or_assign(key, std::move(value));
    return older;
}
