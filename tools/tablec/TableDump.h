#pragma once
// The tables as JSON: one list per table, rows as objects keyed by column name.
#include "config/Table.h"

#include <nlohmann/json_fwd.hpp>

#include <string>
#include <vector>

// Texts that are not valid UTF-8 go in as they are (the caller's dump decides how to show
// them); each is named in `badTexts` as "<table> row N column C".
nlohmann::ordered_json TableToJson(const Table& table, std::vector<std::string>* badTexts = nullptr);
