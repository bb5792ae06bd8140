/*
 * Converts between setting texts and three numbers. The parser cuts one piece per round at the
 * next bar, trims it and converts it strictly, giving up at the first bad piece.
 */
#include "config/SettingNumbers.h"

#include <charconv>

namespace
{
std::string_view Trim(std::string_view text)
{
    size_t begin = text.find_first_not_of(" \t\r\n");
    if (begin == std::string_view::npos)
        return {};
    size_t end = text.find_last_not_of(" \t\r\n");
    return text.substr(begin, end - begin + 1);
}
} // namespace

std::optional<SettingNumbers> ParseSettingNumbers(std::string_view text, std::string& why)
{
    SettingNumbers numbers{};
    std::string_view rest = text;
    for (size_t i = 0; i < numbers.size(); ++i)
    {
        size_t bar = rest.find('|');
        bool last = i + 1 == numbers.size();
        // A bar must follow each piece except the last. "1|2" fails at the second piece, which has
        // no bar, and "1|2|3|4" at the third, which still has one.
        if (last != (bar == std::string_view::npos))
        {
            why = "not three numbers separated by |";
            return std::nullopt;
        }
        std::string_view piece = Trim(rest.substr(0, bar));
        const char* end = piece.data() + piece.size();
        auto [ptr, ec] = std::from_chars(piece.data(), end, numbers[i]);
        // Conversion must reach the end of the piece, so "12x" and "1 2" fail; a value above the
        // int32 range sets `ec`, and a minus sign parses, hence the test for negatives.
        if (piece.empty() || ec != std::errc() || ptr != end || numbers[i] < 0)
        {
            why = "position " + std::to_string(i) + " (\"" + std::string(piece) +
                  "\") is not a whole number from 0 to 2147483647";
            return std::nullopt;
        }
        rest = last ? std::string_view() : rest.substr(bar + 1);
    }
    return numbers;
}

std::string FormatSettingNumbers(const SettingNumbers& numbers)
{
    return std::to_string(numbers[0]) + "|" + std::to_string(numbers[1]) + "|" + std::to_string(numbers[2]);
}
