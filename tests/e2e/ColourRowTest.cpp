#include "e2e/Journey.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

namespace
{
// One colour button of the row as a layout report shows it: the part in view, and whether its
// number still shows (it hides once every tile of the colour is painted).
struct RowButton
{
    int number = 0;
    float x = 0, shown = 0;
    bool unfinished = false;
    bool operator==(const RowButton&) const = default;
};

// The row's buttons in row order.
std::vector<RowButton> RowIn(const std::filesystem::path& report)
{
    std::ifstream file(report);
    const nlohmann::json layout = nlohmann::json::parse(file, nullptr, false);
    const std::string prefix = "Panel_GamePlay/Scroll View/Viewport/Content/ColorBtn";
    std::map<int, RowButton> row;
    for (const nlohmann::json& widget : layout.is_object() ? layout["widgets"] : nlohmann::json::array())
    {
        const std::string path = widget.value("path", "");
        const size_t at = path.find(prefix);
        if (at == std::string::npos)
            continue;
        const std::string rest = path.substr(at + prefix.size());
        RowButton& button = row[std::stoi(rest)];
        button.number = std::stoi(rest);
        if (rest.find('/') == std::string::npos)
        {
            button.x = widget["box"][0];
            button.shown = widget["box"][2];
        }
        else if (rest.ends_with("/UINumber"))
            button.unfinished = true;
    }
    std::vector<RowButton> buttons;
    for (const auto& [number, button] : row)
        buttons.push_back(button);
    std::sort(buttons.begin(), buttons.end(),
              [](const RowButton& a, const RowButton& b) { return a.x < b.x; });
    return buttons;
}

} // namespace

// Level 2-9's ground has six colours, one more than fit: the sixth button shows half at the row's
// edge, and as the bot retires colours the row keeps the next one whole in view, on the ground
// and on the seven colours of the layer above it.
TEST(ColourRow, ShowsThatThereIsMoreAndKeepsTheNextColourInView)
{
    Journey player("colour-row");
    PassTheTutorial(player.Path());
    constexpr int kFirst = 80, kLast = 240, kEvery = 2;
    std::string arguments = "--frames 240 --level 2-9 --autoplay --autoplay-stay";
    for (int frame = kFirst; frame <= kLast; frame += kEvery)
        arguments += " --layout-report " + std::to_string(frame) + ":" +
                     (player.Path() / (std::to_string(frame) + ".json")).string();
    player.Play(arguments);

    const std::vector<RowButton> opened = RowIn(player.Path() / (std::to_string(kFirst) + ".json"));
    ASSERT_EQ(opened.size(), 6u);
    const float whole = opened[0].shown;
    EXPECT_GT(whole, 100);
    for (size_t i = 0; i < 5; ++i)
        EXPECT_NEAR(opened[i].shown, whole, 1) << "button " << opened[i].number;
    EXPECT_NEAR(opened[5].shown, whole / 2, whole / 5);

    std::vector<RowButton> before;
    int settled = 0, moved = 0;
    for (int frame = kFirst; frame <= kLast; frame += kEvery)
    {
        const std::vector<RowButton> row = RowIn(player.Path() / (std::to_string(frame) + ".json"));
        const auto next =
            std::find_if(row.begin(), row.end(), [](const RowButton& b) { return b.unfinished; });
        // Once the row stands still, the next colour to paint is whole in view.
        if (row == before && next != row.end())
        {
            ++settled;
            EXPECT_NEAR(next->shown, whole, 1) << "frame " << frame << ", colour " << next->number;
            moved += row[0].shown < whole - 1;
        }
        before = row;
    }
    EXPECT_GT(settled, 5);
    EXPECT_GT(moved, 0);
}
