/*
 * Cuts the text into lines and the lines into tokens, then hands each line that holds tokens to a
 * reader chosen by the section it stands in. The last header read decides the section, so the
 * order of lines matters while the order of sections is free. A reader either stores one complete
 * entry in the LevelSource or adds an error and stores nothing, and reading goes on so that one
 * run can report several mistakes. Once the last line is read, the header lines noted on the way
 * show which required sections never came. Success means that the error count has not grown.
 */
#include "tools/levelc/LevelSourceParser.h"

#include <charconv>
#include <cmath>
#include <filesystem>

namespace
{
// The whole text must be the number: "12a" stops at the a, so ptr is not end and it fails, as does
// an empty text. A leading minus is read, a leading plus is not. Callers check the range
// themselves.
bool ParseInt(const std::string& text, int& value)
{
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    return ec == std::errc() && ptr == end;
}

bool ParseFloat(const std::string& text, float& value)
{
    const char* begin = text.data();
    const char* end = begin + text.size();
    // from_chars does not take a plus sign, so one is stepped over to let "+0.5" through. A lone
    // "+" then leaves nothing to read and fails.
    if (begin != end && *begin == '+')
        ++begin;
    auto [ptr, ec] = std::from_chars(begin, end, value);
    // "nan" and "inf" parse, but place nothing anywhere.
    return ec == std::errc() && ptr == end && begin != end && std::isfinite(value);
}

// "3,5" -> {3, 5}.
template <typename T, typename Parse>
bool ParsePair(const std::string& text, std::array<T, 2>& value, Parse parse)
{
    // Only the first comma splits. In "1,2,3" the second part is "2,3", which ParseInt and
    // ParseFloat refuse because they must use up their whole text.
    std::size_t comma = text.find(',');
    if (comma == std::string::npos)
        return false;
    return parse(text.substr(0, comma), value[0]) && parse(text.substr(comma + 1), value[1]);
}

// Splits at spaces, tabs and carriage returns, so lines ending in CR LF read the same as others. A
// # ends the line even inside a word: "g 1 grass#x" gives g, 1 and grass. A blank or comment line
// gives no tokens.
std::vector<std::string> Tokens(std::string_view text)
{
    std::vector<std::string> tokens;
    std::size_t i = 0;
    while (i < text.size())
    {
        while (i < text.size() && (text[i] == ' ' || text[i] == '\t' || text[i] == '\r'))
            ++i;
        if (i == text.size() || text[i] == '#')
            break;
        std::size_t start = i;
        while (i < text.size() && text[i] != ' ' && text[i] != '\t' && text[i] != '\r' && text[i] != '#')
            ++i;
        tokens.emplace_back(text.substr(start, i - start));
    }
    return tokens;
}

} // namespace

bool LevelSourceParser::IsFootprintCode(const std::string& type)
{
    // The length is tested first, which keeps the three index reads inside the string.
    return type.size() == 3 && type[0] >= '1' && type[0] <= '3' && type[1] == 'x' && type[2] >= '1' &&
           type[2] <= '3';
}

// PackChecker uses this for the level names in a pack too. The name is cut at its first dash, and
// leading zeros are refused so that a level has one spelling: "3-5" and "0-1" pass, "03-5" and
// "3-05" do not. bigId and cell may already be changed when it returns false, so use them only
// after true.
bool LevelSourceParser::SplitLevelName(const std::string& name, std::string& bigId, int& cell)
{
    std::size_t dash = name.find('-');
    if (dash == std::string::npos || dash == 0)
        return false;
    bigId = name.substr(0, dash);
    int id = 0;
    if (!ParseInt(bigId, id) || id < 0 || (bigId.size() > 1 && bigId[0] == '0'))
        return false;
    std::string number = name.substr(dash + 1);
    // ParseInt has refused an empty number before number[0] is read.
    return ParseInt(number, cell) && number[0] != '0' && cell >= 1 && cell <= 16;
}

bool LevelSourceParser::Parse(const std::string& file, std::string_view text, LevelSource& out,
                              SourceErrors& errors)
{
    // The error list may already hold entries from other files, so the result and the error limit
    // both go by the growth since this point.
    const std::size_t before = errors.Count();
    out = LevelSource{};
    out.file = file;
    out.name = std::filesystem::path(file).stem().string();
    if (!SplitLevelName(out.name, out.bigId, out.cell))
        errors.Add(file, 0,
                   "the file name must be the level name, a pack id, \"-\" and a number from 1 to 16 "
                   "(for example 40-1.lvl)");

    LevelSourceParser parser(file, out, errors);
    int number = 0;
    std::size_t start = 0;
    // The <= lets the piece after the last newline through, even when it is empty. For "a\n" start
    // goes 0, 2, 3: the pass at 2 reads an empty line, and 3 ends the loop.
    while (start <= text.size())
    {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos)
            end = text.size();
        Line line{++number, Tokens(text.substr(start, end - start))};
        if (!line.tokens.empty())
            parser.ParseLine(line);
        start = end + 1;
        // A file that is not a level source at all would bury the other files' errors.
        if (errors.Count() - before >= kMaxErrorsPerFile)
        {
            // This notice comes on top of the kMaxErrorsPerFile errors. Finish is skipped, since
            // sections in the unread rest would be reported as absent.
            errors.Add(file, number, "too many errors; the rest of the file is skipped");
            return false;
        }
    }
    parser.Finish();
    return errors.Count() == before;
}

// Needs at least one token, which Parse makes sure of. A first token starting with [ is taken as a
// header in whatever section it stands, so no entry can begin with that character.
void LevelSourceParser::ParseLine(const Line& line)
{
    if (line.tokens[0].front() == '[')
    {
        EnterSection(line);
        return;
    }
    switch (section_)
    {
    case Section::None:
        Error(line.number, "text before the first section ([colours], [ground], [Two], [Scene1], ...)");
        break;
    case Section::Colours:
        ParseColour(line);
        break;
    case Section::Ground:
        ParseGroundRow(line);
        break;
    case Section::Two:
        ParseSceneTile(line, out_.two);
        break;
    case Section::Three:
        ParseSceneTile(line, out_.three);
        break;
    case Section::Scene1:
        // Decorations share the SceneLayer of the tiles they go with: Scene1 fills the same layer
        // as Two, Scene2 the same as Three.
        ParseDecoration(line, out_.two);
        break;
    case Section::Scene2:
        ParseDecoration(line, out_.three);
        break;
    }
}

void LevelSourceParser::EnterSection(const Line& line)
{
    const std::string& header = line.tokens[0];
    // A lone "[" fails here because its last character is not "]", so the header has at least two
    // characters when the brackets are cut off below.
    if (line.tokens.size() != 1 || header.back() != ']')
    {
        Error(line.number, "a section header is one word in brackets, for example [ground]");
        // With no section set, the lines below a bad header are refused instead of being read into
        // the section before it.
        section_ = Section::None;
        return;
    }
    const std::string name = header.substr(1, header.size() - 2);
    struct Known
    {
        const char* name;
        Section section;
        int* seen;
    };
    // Each name goes with its section and with the field that keeps the line of its first header.
    // Lines count from 1, so 0 in that field means not seen yet; Finish reads the same fields. A
    // new section needs an entry here, a Section value and a case in ParseLine.
    const Known known[] = {
        {"colours", Section::Colours, &out_.coloursLine},
        {"ground", Section::Ground, &out_.groundLine},
        {"Two", Section::Two, &out_.two.line},
        {"Three", Section::Three, &out_.three.line},
        {"Scene1", Section::Scene1, &out_.two.decorationsLine},
        {"Scene2", Section::Scene2, &out_.three.decorationsLine},
    };
    for (const Known& entry : known)
    {
        if (name != entry.name)
            continue;
        if (*entry.seen != 0)
            Error(line.number,
                  "section [" + name + "] appears twice (first on line " + std::to_string(*entry.seen) + ")");
        else
            *entry.seen = line.number;
        // A repeated section is entered all the same, so its lines are still checked for form. The
        // error already added makes Parse return false.
        section_ = entry.section;
        return;
    }
    Error(line.number, "unknown section [" + name +
                           "]; the sections are [colours], [ground], [Two], [Three], [Scene1], [Scene2]");
    section_ = Section::None;
}

// The line "g 1 grass" becomes key g, number 1 and name grass. Whether the number is in range or
// the palette has the colour is not tested here.
void LevelSourceParser::ParseColour(const Line& line)
{
    LevelSource::Colour colour;
    colour.line = line.number;
    if (line.tokens.size() != 3 || line.tokens[0].size() != 1 || !ParseInt(line.tokens[1], colour.num))
    {
        Error(line.number, "a colour is a letter, its number and a palette colour, for example: g 1 grass");
        return;
    }
    colour.key = line.tokens[0][0];
    colour.name = line.tokens[2];
    out_.colours.push_back(colour);
}

void LevelSourceParser::ParseGroundRow(const Line& line)
{
    // A row is eight letters; spaces between them are free.
    std::string letters;
    for (const std::string& token : line.tokens)
        letters += token;
    if (letters.size() != LevelSource::kGridSize)
    {
        Error(line.number, "a ground row holds 8 colour letters, one per cell");
        return;
    }
    // Tested before the row is stored, which keeps y within 0 to 7 for both arrays below.
    if (out_.groundRows == LevelSource::kGridSize)
    {
        Error(line.number, "the ground has more than 8 rows");
        return;
    }
    // Only a well-formed row moves the count on. A row with the wrong number of letters is
    // therefore missing from the total as well, and Finish reports that too.
    const int y = out_.groundRows++;
    out_.groundRowLines[y] = line.number;
    // The row comes first in the index: the third letter of the first row is ground[0][2].
    for (int x = 0; x < LevelSource::kGridSize; ++x)
        out_.ground[y][x] = letters[x];
}

// "2x1 3,4 2" gives type 2x1, x 3, y 4 and number 2. A cell off the grid still passes, since only
// the form of the pair is tested.
void LevelSourceParser::ParseSceneTile(const Line& line, LevelSource::SceneLayer& layer)
{
    LevelSource::SceneTile tile;
    tile.line = line.number;
    std::array<int, 2> cell{};
    if (line.tokens.size() != 3 || !ParsePair(line.tokens[1], cell, ParseInt) ||
        !ParseInt(line.tokens[2], tile.num))
    {
        Error(line.number,
              "a scene tile is its footprint, its anchor cell and its number, for example: 2x1 3,4 2");
        return;
    }
    tile.type = line.tokens[0];
    if (!IsFootprintCode(tile.type))
    {
        Error(line.number, "unknown scene tile '" + tile.type + "'; the footprints are 1x1 to 3x3");
        return;
    }
    tile.x = cell[0];
    tile.y = cell[1];
    layer.tiles.push_back(tile);
}

void LevelSourceParser::ParseDecoration(const Line& line, LevelSource::SceneLayer& layer)
{
    LevelSource::Decoration part;
    part.line = line.number;
    part.sprite = line.tokens[0];
    const std::vector<std::string>& t = line.tokens;
    // Settings come as key and value pairs after the sprite, hence the step of 2: in "tree on 3,4
    // scale 0.5" the keys are tokens 1 and 3. When a key is repeated, the last value stands.
    for (std::size_t i = 1; i < t.size(); i += 2)
    {
        const std::string& key = t[i];
        if (i + 1 >= t.size())
        {
            Error(line.number, "'" + key + "' needs a value");
            return;
        }
        const std::string& value = t[i + 1];
        bool ok = false;
        if (key == "on")
        {
            std::array<int, 2> cell{};
            ok = ParsePair(value, cell, ParseInt);
            // Set even if the pair did not parse, which does no harm: the test of ok below returns
            // before part is stored.
            part.on = cell;
        }
        else if (key == "at")
        {
            std::array<float, 2> point{};
            ok = ParsePair(value, point, ParseFloat);
            part.at = point;
        }
        else if (key == "offset")
            ok = ParsePair(value, part.offset, ParseFloat);
        else if (key == "scale")
            ok = ParseFloat(value, part.scale) && part.scale > 0.0f;
        else if (key == "order")
            ok = ParseInt(value, part.order) && part.order >= 0;
        else
        {
            Error(line.number,
                  "unknown decoration setting '" + key + "'; the settings are on, at, offset, scale, order");
            return;
        }
        if (!ok)
        {
            Error(line.number,
                  "bad value '" + value + "' for '" + key +
                      "' (on X,Y with whole cells; at X,Y and offset X,Y in cells; scale above 0; "
                      "order 0 or more)");
            return;
        }
    }
    // Both are set only when their key appears, so this tests for the keys themselves. Giving both
    // is accepted.
    if (!part.on && !part.at)
    {
        Error(line.number,
              "decoration " + part.sprite + " needs 'on X,Y' (its tile) or 'at X,Y' (its place)");
        return;
    }
    layer.decorations.push_back(part);
}

void LevelSourceParser::Finish()
{
    if (out_.coloursLine == 0)
        Error(0, "no [colours] section (the ground's letters, numbers and palette colours)");
    if (out_.groundLine == 0)
        Error(0, "no [ground] section (8 rows of 8 colour letters)");
    else if (out_.groundRows != LevelSource::kGridSize)
        Error(out_.groundLine, "the ground has " + std::to_string(out_.groundRows) + " rows; it needs 8");
    if (out_.two.line == 0)
        Error(0, "no [Two] section (the scene tiles of the first raised layer)");
    if (out_.three.line == 0)
        Error(0, "no [Three] section (the scene tiles of the second raised layer)");
}
