#pragma once
// One small level of the catalogue: its name and the pack it belongs to.
#include <cstdint>
#include <string>

class LevelInfo
{
public:
    std::string LvName;
    std::string s_BigLv;
    int32_t n_BigLv = 0;

    // Derives the pack from the name (the text before the first "-"); throws
    // std::invalid_argument when that text is not a decimal integer.
    void Init();
    const std::string& GetLvName() const { return LvName; }
    const std::string& GetBigLvS() const { return s_BigLv; }
    int32_t GetBigLvN() const { return n_BigLv; }

    // Strict decimal parse shared by the catalogue; throws std::invalid_argument with the text.
    static int32_t ParseId(const std::string& text);
};
