#pragma once
// A few texts kept in code rather than in the table file.
#include <map>
#include <string>

class ClientString
{
public:
    static inline const std::map<std::string, std::string> LocalizationDict{
        {"Help", "帮助"},
        {"Like", "点赞"},
    };
};
