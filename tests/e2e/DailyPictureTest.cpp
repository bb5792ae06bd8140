// The picture of the day on the pack list: a new one at each local midnight, opened by a tap on its
// card, and a bonus star for painting it to the end on its own day, once, which the end screen tells.
#include "e2e/Journey.h"
#include "engine/storage/KeyValueStore.h"

#include <gtest/gtest.h>

namespace
{
// 2026-12-25 00:00 UTC, the first dated row's day (3-16, "The Snowy Manor"); 3-6 is the next day's.
constexpr int64_t kChristmas = 1798156800;
constexpr int64_t kHour = 3600;
// The game's local time is UTC unless a test asks for a zone.
const std::string kUtc = "env TZ=UTC";

std::string At(int64_t unix)
{
    return " --start-time " + std::to_string(unix);
}

// The pack list after boot, with the card's texts in a layout report.
struct CardSeen
{
    std::string name, countdown, output;
    // Whole in the list's viewport, as opposed to scrolled away.
    bool inView = false;
    // The picture drawn on the card.
    bool picture = false;
};

// The card's widget whose path ends in `part`, from a layout report; null when it is not shown.
nlohmann::json CardWidget(const std::filesystem::path& report, const std::string& part)
{
    std::ifstream file(report);
    const nlohmann::json layout = nlohmann::json::parse(file, nullptr, false);
    if (layout.is_object())
        for (const nlohmann::json& widget : layout["widgets"])
            if (widget.value("path", "").ends_with("/DailyCard/DailyCardClick" + part))
                return widget;
    return nullptr;
}

bool InView(const std::filesystem::path& report)
{
    const nlohmann::json card = CardWidget(report, "");
    return card.is_object() && !card.value("clipped", false) && card["box"][3].get<float>() > 0;
}

// The pack the player last had open: the list opens scrolled to it.
void LastOpened(const std::filesystem::path& dir, int pack)
{
    KeyValueStore store(dir);
    nlohmann::json common = nlohmann::json::parse(store.GetText("CommonRecord", "{}"));
    common["LastMap"] = pack;
    store.SetText("CommonRecord", common.dump());
    ASSERT_TRUE(store.Save());
}

CardSeen LookAtTheCard(Journey& player, int64_t unix, const std::string& launcher = kUtc, int frame = 80)
{
    const std::filesystem::path report = player.Path() / "card.json";
    GameRun run = player.Play("--frames " + std::to_string(frame + 1) + " --log-level info --layout-report " +
                                  std::to_string(frame) + ":" + report.string() + At(unix),
                              launcher);
    return {HudText(report, "DailyCard/DailyCardClick/NameText"),
            HudText(report, "DailyCard/DailyCardClick/Countdown"), run.output, InView(report),
            CardWidget(report, "/PreviewBox/preview").is_object()};
}

int Stars(const Journey& player)
{
    return player.Record("EconomyRecord").value("CurrentStarPoint", -1);
}

// The card tapped once the list is up; the bot paints what it opens.
GameRun PaintTheDaysPicture(Journey& player, int64_t unix, int tapFrame = 70)
{
    return player.Play("--frames 2400 --log-level info --autoplay --tap " + std::to_string(tapFrame) +
                           ":DailyCardClick" + At(unix),
                       kUtc);
}

// As if the picture had never been painted: its level record goes, the bonus record stays.
void ForgetLevel(const std::filesystem::path& dir, const std::string& level)
{
    KeyValueStore store(dir);
    nlohmann::json levels = nlohmann::json::parse(store.GetText("UserMapRecord"));
    levels["m_MapRecord"].erase(level);
    store.SetText("UserMapRecord", levels.dump());
    ASSERT_TRUE(store.Save());
}
} // namespace

TEST(DailyPicture, EachDayShowsItsOwnPictureUntilLocalMidnight)
{
    Journey player("daily-days");
    PassTheTutorial(player.Path());
    LastOpened(player.Path(), 4);
    const CardSeen first = LookAtTheCard(player, kChristmas + 10 * kHour);
    EXPECT_EQ(first.name, "The Snowy Manor") << first.output;
    EXPECT_TRUE(first.picture);
    // Its star still to be had, the new picture greets the player at the top of the list.
    EXPECT_TRUE(first.inView);
    EXPECT_EQ(first.countdown, "Next in 13 h 59 min") << first.output;
    EXPECT_NE(first.output.find("picture of the day 2026-12-25: 3-16"), std::string::npos) << first.output;

    const CardSeen second = LookAtTheCard(player, kChristmas + 24 * kHour + 30 * 60);
    EXPECT_EQ(second.name, "The Winter Market") << second.output;
    EXPECT_EQ(second.countdown, "Next in 23 h 29 min") << second.output;

    // Thirteen hours east of UTC, 11:00 UTC on the 25th is already past midnight of the 26th.
    const CardSeen east = LookAtTheCard(player, kChristmas + 11 * kHour, "env TZ=EAST-13");
    EXPECT_EQ(east.name, "The Winter Market") << east.output;
    EXPECT_EQ(east.countdown, "Next in 23 h 59 min") << east.output;

    // A run that goes on over midnight: the countdown ticks down to it, then the next row takes
    // the card's place.
    const CardSeen late = LookAtTheCard(player, kChristmas + 24 * kHour - 30, kUtc, 60 * 60);
    EXPECT_EQ(late.name, "The Winter Market") << late.output;
    EXPECT_EQ(late.countdown, "Next in 23 h 59 min") << late.output;
    EXPECT_NE(late.output.find("picture of the day 2026-12-25: 3-16"), std::string::npos) << late.output;
    EXPECT_NE(late.output.find("picture of the day 2026-12-26: 3-6"), std::string::npos) << late.output;

    // Past the last dated row the rows start over: the 31st row's day shows the first row's picture.
    const CardSeen again = LookAtTheCard(player, kChristmas + 30 * 24 * kHour + kHour);
    EXPECT_EQ(again.name, "The Snowy Manor") << again.output;
}

TEST(DailyPicture, PaintingTheDaysPictureEarnsOneBonusStarThatOutlivesARestart)
{
    // What the same picture earns on a day it is not the picture of the day: its layers' stars.
    Journey other("daily-other-day");
    PassTheTutorial(other.Path());
    other.Play("--frames 2400 --level 3-16 --autoplay" + At(kChristmas + 24 * kHour + 10 * kHour), kUtc);
    const int layerStars = Stars(other);
    ASSERT_GT(layerStars, 0);
    EXPECT_EQ(other.Text("DailyRecord"), "");

    Journey player("daily-bonus");
    PassTheTutorial(player.Path());
    GameRun run = PaintTheDaysPicture(player, kChristmas + 10 * kHour);
    EXPECT_NE(run.output.find("picture of the day: opening 3-16"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("picture of the day 2026-12-25: 3-16 finished, a bonus star"),
              std::string::npos)
        << run.output;
    EXPECT_NE(run.output.find("end screen: 3-16 earned the picture of the day's bonus star"), std::string::npos)
        << run.output;
    EXPECT_TRUE(player.Record("UserMapRecord")["m_MapRecord"]["3-16"].value("isFinish", false));
    EXPECT_EQ(Stars(player), layerStars + 1);
    EXPECT_EQ(player.Record("DailyRecord")["bonusDays"], (nlohmann::json{{"2026-12-25", "3-16"}}));

    // Painted once more the same day: its layers' stars again, no second bonus.
    ForgetLevel(player.Path(), "3-16");
    run = player.Play("--frames 2400 --log-level info --level 3-16 --autoplay" + At(kChristmas + 11 * kHour),
                      kUtc);
    EXPECT_NE(run.output.find("3-16 finished again, its bonus star was given already"), std::string::npos)
        << run.output;
    EXPECT_EQ(run.output.find("end screen:"), std::string::npos) << run.output;
    EXPECT_EQ(Stars(player), 2 * layerStars + 1);

    // After a restart the record holds and the card says the star is had.
    const std::filesystem::path report = player.Path() / "card.json";
    player.Play("--frames 81 --layout-report 80:" + report.string() + At(kChristmas + 12 * kHour), kUtc);
    EXPECT_EQ(Stars(player), 2 * layerStars + 1);
    EXPECT_EQ(player.Record("DailyRecord")["bonusDays"], (nlohmann::json{{"2026-12-25", "3-16"}}));
    EXPECT_EQ(HudText(report, "DailyCard/DailyCardClick/Bonus/BonusDone"), "Earned!");
    // With the star had, the list opens where the player left it, at the picture's pack.
    EXPECT_FALSE(InView(report));
}

TEST(DailyPicture, APictureFinishedAfterMidnightEarnsNoBonus)
{
    Journey player("daily-midnight");
    PassTheTutorial(player.Path());
    // Opened a moment before midnight, finished after it, when 3-6 is the picture of the day.
    GameRun run = PaintTheDaysPicture(player, kChristmas + 24 * kHour - 2, 100);
    EXPECT_NE(run.output.find("picture of the day: opening 3-16"), std::string::npos) << run.output;
    EXPECT_TRUE(player.Record("UserMapRecord")["m_MapRecord"]["3-16"].value("isFinish", false));
    EXPECT_EQ(player.Text("DailyRecord"), "");
    EXPECT_EQ(run.output.find("bonus star"), std::string::npos) << run.output;
}
