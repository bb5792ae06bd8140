#pragma once
// Reads the text of one level source into a LevelSource. Only the form is checked here
// (sections, token counts, numbers, the 8 x 8 ground); the level rules are LevelSourceChecker's.
#include "tools/levelc/LevelSource.h"
#include "tools/levelc/SourceErrors.h"

#include <string>
#include <string_view>
#include <vector>

class LevelSourceParser
{
public:
    static constexpr std::size_t kMaxErrorsPerFile = 20;

    // `file` names the source in errors; its stem ("40-1") is the level name. Returns false
    // when anything was added to `errors`.
    static bool Parse(const std::string& file, std::string_view text, LevelSource& out, SourceErrors& errors);

    // "40-1" -> big id "40" and cell 1; false unless the name is a pack id, "-" and 1 to 16.
    static bool SplitLevelName(const std::string& name, std::string& bigId, int& cell);
    // The tile resources hold one placeholder template per footprint, "1x1" to "3x3".
    static bool IsFootprintCode(const std::string& type);

private:
    enum class Section
    {
        None,
        Colours,
        Ground,
        Two,
        Three,
        Scene1,
        Scene2,
    };

    struct Line
    {
        int number = 0;
        std::vector<std::string> tokens;
    };

    LevelSourceParser(const std::string& file, LevelSource& out, SourceErrors& errors)
        : file_(file), out_(out), errors_(errors)
    {
    }

    void ParseLine(const Line& line);
    void EnterSection(const Line& line);
    void ParseColour(const Line& line);
    void ParseGroundRow(const Line& line);
    void ParseSceneTile(const Line& line, LevelSource::SceneLayer& layer);
    void ParseDecoration(const Line& line, LevelSource::SceneLayer& layer);
    void Finish();
    void Error(int line, const std::string& message) { errors_.Add(file_, line, message); }

    const std::string& file_;
    LevelSource& out_;
    SourceErrors& errors_;
    Section section_ = Section::None;
};
