#pragma once
// The combined configuration tables: four row lists read from the table file.
#include "config/DailyLevelDataDefine.h"
#include "config/LevelDataDefine.h"
#include "config/TableHeaderAnswer.h"
#include "config/globalDefine.h"
#include "config/languageDefine.h"

#include <string>
#include <vector>

class TableReader;

class Table
{
public:
    static constexpr int32_t FormatVersion = 4;
    static constexpr const char* FileTag = "TT";

    std::vector<DailyLevelDataDefine> DailyLevelData;
    std::vector<globalDefine> global;
    std::vector<languageDefine> language;
    std::vector<LevelDataDefine> LevelData;

    // The first global row; throws TableError when the table has none (a bad table file).
    globalDefine& Getglobal();
    const globalDefine& Getglobal() const;

    // The digest of the row schema, so a file exported for other columns is refused.
    static const std::string& GetBuildID();

    // Checks the header; on OK the reader is left at the start of the body. Never throws.
    static TableHeaderAnswer CheckHeader(TableReader& reader);
    // Appends the rows of the body in file order; throws TableReadError.
    void ReadBody(TableReader& reader);

    // Calls f(list) for each row list in tag order; rows know their table's name and tag.
    template <typename F>
    void ForEachList(F&& f)
    {
        f(DailyLevelData);
        f(global);
        f(language);
        f(LevelData);
    }
    template <typename F>
    void ForEachList(F&& f) const
    {
        f(DailyLevelData);
        f(global);
        f(language);
        f(LevelData);
    }
};
