#pragma once
// The tables as JSON: one list per table, rows as objects keyed by column name.
#include "config/Table.h"

#include <nlohmann/json_fwd.hpp>

nlohmann::ordered_json TableToJson(const Table& table);
