/*
 * Stores each problem as one line, "file:12: message", or "file: message" without a line number.
 */
#include "tools/levelc/SourceErrors.h"

void SourceErrors::Add(const std::string& file, int line, const std::string& message)
{
    if (line > 0)
        lines_.push_back(file + ":" + std::to_string(line) + ": " + message);
    else
        lines_.push_back(file + ": " + message);
}
