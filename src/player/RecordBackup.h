#pragma once
// Keeping a stored text that does not read beside the key it came from.
#include <string>

class IRecordStore;

// Stores `text` under "KEY.corrupt", or "KEY.corrupt.N" with the smallest N that is free, so an
// earlier backup is never overwritten; returns the key used. Nothing is committed here.
std::string KeepUnreadableText(IRecordStore& store, const std::string& key, const std::string& text);
