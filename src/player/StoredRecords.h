#pragma once
// The four stored record texts as one printable text, for inspecting a player's data.
#include <string>

class IRecordStore;

std::string DescribeStoredRecords(IRecordStore& store);
