#pragma once
// Spreadsheet text as saved by any spreadsheet program: comma-separated cells, quoted cells
// holding commas, quotes ("") and line breaks, CRLF or LF line ends, an optional UTF-8 mark.
#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

struct CsvRecord
{
    size_t line = 0; // where the record starts, from 1
    std::vector<std::string> cells;
};

class SourceError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// Throws SourceError "<name>:<line>: ..." on a quote that is never closed or text after one.
std::vector<CsvRecord> ParseCsv(std::string_view text, const std::string& name);
