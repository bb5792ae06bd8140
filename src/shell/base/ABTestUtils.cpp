/*
 * Reuses the group found in the key-value store; without one it draws (1 gives B, anything else A)
 * and saves the result, so later starts skip the draw.
 */
#include "shell/base/ABTestUtils.h"

#include "engine/storage/KeyValueStore.h"

#include <random>

void ABTestUtils::SingletonStarted()
{
    KeyValueStore& store = KeyValueStore::Shared();
    if (store.HasKey("variant_name"))
    {
        variant_ = static_cast<ABVariant>(store.GetInt("variant_name"));
        return;
    }
    int drawn = randomVariant ? randomVariant() : static_cast<int>(std::random_device{}() % 2);
    variant_ = drawn == 1 ? ABVariant::B : ABVariant::A;
    store.SetInt("variant_name", static_cast<int>(variant_));
    store.Save();
}
