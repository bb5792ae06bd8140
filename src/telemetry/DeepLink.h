#pragma once
// Addresses that open the game (`--open URL`): their campaign parameters become the analytics
// user properties, and "level=NAME" names a level to open.
#include <map>
#include <string>

class DeepLink
{
public:
    // Reads `url`. A malformed address is logged and ignored: it answers false and changes
    // nothing.
    static bool Open(const std::string& url);
    // The level named by the last address opened, empty when none named one.
    static const std::string& LevelName() { return level_; }
    // The decoded parameters of a well-formed address; false with the reason otherwise.
    static bool Parse(const std::string& url, std::map<std::string, std::string>& params, std::string& error);
    static void Clear() { level_.clear(); }

private:
    static inline std::string level_;
};
