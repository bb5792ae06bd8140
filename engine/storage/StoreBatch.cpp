#include "engine/storage/StoreBatch.h"

StoreBatch StoreBatch::Merge(StoreBatch older, StoreBatch newer)
{
    // Clearing everything makes whatever came before it irrelevant.
    if (newer.clearFirst)
        return newer;
    // Keys only the newer batch has move over as they are; the others keep the newer value.
    older.changes.merge(newer.changes);
    for (auto& [key, value] : newer.changes)
        older.changes.find(key)->second = std::move(value);
    return older;
}
