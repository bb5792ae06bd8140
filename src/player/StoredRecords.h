#pragma once
// The four stored record texts as one printable text, for looking into a player's data.
#include <string>

class IRecordStore;
class KeyValueStore;

std::string DescribeStoredRecords(IRecordStore& store);
std::string DescribeStoredRecords(KeyValueStore& store);
// The unreadable texts of `key` kept aside by earlier loads ("KEY.corrupt", "KEY.corrupt.1", ...).
std::string DescribeBackups(IRecordStore& store, const std::string& key);
std::string DescribeBackups(KeyValueStore& store, const std::string& key);
