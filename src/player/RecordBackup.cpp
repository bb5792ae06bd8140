/*
 * Probes from the unnumbered key upwards: with ".corrupt" and ".corrupt.1" taken, the text goes
 * under ".corrupt.2".
 */
#include "player/RecordBackup.h"

#include "player/IRecordStore.h"

std::string KeepUnreadableText(IRecordStore& store, const std::string& key, const std::string& text)
{
    std::string backupKey = key + ".corrupt";
    for (int n = 1; store.HasKey(backupKey); ++n)
        backupKey = key + ".corrupt." + std::to_string(n);
    store.SetString(backupKey, text);
    return backupKey;
}
