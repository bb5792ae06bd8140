#pragma once
// The four stored record texts as one printable text, for looking into a player's data.
#include <string>

class IRecordStore;
class KeyValueStore;

std::string DescribeStoredRecords(IRecordStore& store);
std::string DescribeStoredRecords(KeyValueStore& store);
