#pragma once
// Reads the store's rows straight from the bytes of a damaged database file and its "-wal"
// journal, past the first page SQLite stops at: the table's leaf pages, including pages that
// were freed and old copies in the journal, often still hold whole rows. Only rows shaped as
// the store writes them (a text key, a text or nothing, an integer or nothing) are taken; of
// several copies of a key the newest row wins. Never writes.
#include "engine/storage/StoreRecovery.h"

#include <filesystem>
#include <vector>

std::vector<StoreRecovery::Row> ScanPages(const std::filesystem::path& file);
