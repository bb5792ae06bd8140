#pragma once
// Errors of the table file. Header failures are answers, not errors; these are thrown when the
// body cannot be read or the file cannot be had at all.
#include <cstddef>
#include <stdexcept>
#include <string>

class TableError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// A value whose length or bytes run past the end of its row or of the file.
class TableReadError : public TableError
{
public:
    TableReadError(const std::string& source, size_t offset, const std::string& problem);
    size_t Offset() const { return offset_; }

private:
    size_t offset_;
};
