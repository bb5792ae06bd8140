#pragma once
// The errors found in level sources, each one line naming the file and, when known, the line.
#include <cstddef>
#include <string>
#include <vector>

class SourceErrors
{
public:
    // line 0: the problem belongs to the whole file.
    void Add(const std::string& file, int line, const std::string& message);

    bool Empty() const { return lines_.empty(); }
    std::size_t Count() const { return lines_.size(); }
    const std::vector<std::string>& Lines() const { return lines_; }

private:
    std::vector<std::string> lines_;
};
