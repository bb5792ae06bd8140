/*
 * Checks when the tutorial manager calls a step due, given the saved records and the level that is
 * open. Tests write the records directly, let the manager take them up and ask for five steps at
 * once through one helper, which returns the answers as a string of digits. Asking is not passive:
 * a step that is due runs its action, and the last step is recorded at that moment, so a second
 * question can get another answer.
 */
#include "TutorialFixture.h"
#include "player/TutorialRecord.h"
#include "ui/windows/Panel_Fixed.h"

namespace
{
const TutorialID kAsked[] = {TutorialID::StepClickBigMap, TutorialID::StepClickSmallMap,
                             TutorialID::StepClickItemOne, TutorialID::StepClickItemTwo,
                             TutorialID::StepClickMapAnyWhere};

// Which of the asked steps are due, as a string of 0 and 1 in the order above.
std::string Due(TutorialMgr& mgr)
{
    std::string due;
    for (TutorialID id : kAsked)
    {
        int ran = 0;
        // The action has to run exactly once when the answer is yes and not at all when it is no.
        const bool answer = mgr.CheckTutorial(id, [&] { ++ran; });
        EXPECT_EQ(ran, answer ? 1 : 0);
        due += answer ? '1' : '0';
    }
    return due;
}
} // namespace

TEST_F(TutorialFixture, ProgressDecidesWhichStepsAreDue)
{
    struct Case
    {
        const char* progress;
        bool levelFinished;
        bool anyWhereRecorded;
        const char* openLevel;
        std::vector<std::string> numbersPainted;
        const char* due;
    };
    // In the due column \"11010\" means that both map steps and colour 2 are due, while colour 1
    // and the last step are not.
    const Case cases[] = {
        {"new player on the map", false, false, nullptr, {}, "11000"},
        {"new player in the tutorial level", false, false, "40-1", {}, "11110"},
        {"left after colour 1", false, false, "40-1", {"1"}, "11010"},
        {"left after colours 1 and 2", false, false, "40-1", {"1", "2"}, "11000"},
        {"colour 3 only painted", false, false, "40-1", {"3"}, "11110"},
        {"another level open", false, false, "40-2", {}, "11000"},
        {"picture finished", true, false, "40-1", {"1", "2", "3"}, "00001"},
        {"done", true, true, nullptr, {}, "00000"},
    };
    for (const Case& c : cases)
    {
        TutorialRecord& record = game->GameUserData()->GetTutorialRecord();
        // Assigned in place, so pointers and references to the user's record stay valid while its
        // content starts afresh.
        record = TutorialRecord{};
        record.isTutorialFinished = c.levelFinished;
        if (c.anyWhereRecorded)
            record.FinishTutorial(TutorialID::StepClickMapAnyWhere);
        // OpenRecord sets all three numbers back to unfinished before marking the painted ones, so
        // rows that share level 40-1 do not affect one another.
        game->curMapRecord = c.openLevel ? &OpenRecord(c.openLevel, c.numbersPainted) : nullptr;
        TutorialMgr* mgr = StartTutorial();
        // The manager is shared by all the rows, so it is initialised again to take up the record
        // just written.
        mgr->OnInit();
        EXPECT_EQ(Due(*mgr), c.due) << c.progress;
        // The last step is recorded when it runs, so it never runs twice.
        EXPECT_EQ(Due(*mgr).back(), '0') << c.progress;
        // Holds for the last two rows: one records the step while being asked, the other had it
        // recorded from the start.
        EXPECT_EQ(record.IsTutorialFinish(TutorialID::StepClickMapAnyWhere), c.levelFinished) << c.progress;
    }
    EXPECT_TRUE(Logged("check TutorildID is-->StepClickItemTwo"));
    EXPECT_TRUE(Logged("TutorildID is finished-->StepClickBigMap"));
    // Steps the windows never ask for are never due.
    EXPECT_FALSE(StartTutorial()->CheckTutorial(TutorialID::StepGoToMap, [] { FAIL(); }));
}

TEST_F(TutorialFixture, AnOldRecordWithLevelOneOneFinishedSeesOnlyTheLastStepOnce)
{
    records.SetString(UserData::UserMapRecord_Key,
                      R"({"m_MapRecord":{"1-1":{"levelName":"1-1","isFinish":true}}})");
    records.SetString(UserData::TutorialRecord_Key, R"({"isTutorialNewRecord":false})");
    // The records are loaded before the manager is first used, so it starts from the old player's
    // data.
    game->LoadRecord(records);
    TutorialMgr* mgr = StartTutorial();
    EXPECT_TRUE(mgr->isTutorialLevelFinish);
    EXPECT_TRUE(mgr->CheckTutorialLevelFinish());
    // No tutorial level was played here; the finished level 1-1 in the old record is enough to
    // leave just the last step.
    EXPECT_EQ(Due(*mgr), "00001");
    EXPECT_EQ(Due(*mgr), "00000");
}

TEST_F(TutorialFixture, WithoutRecordsNothingButTheMapStepsIsDue)
{
    game->curMapRecord = nullptr;
    TutorialMgr* mgr = StartTutorial();
    // With no tutorial record and no open level the checks must cope with both pointers being
    // null.
    mgr->m_TutorialRecord = nullptr;
    mgr->isTutorialLevelFinish = false;
    EXPECT_FALSE(mgr->CheckTutorialLevelFinish());
    EXPECT_EQ(Due(*mgr), "11000");
}

TEST_F(TutorialFixture, TheTutorialLevelIsRunningOnlyWhileItsRecordIsOpen)
{
    StartTutorial();
    EXPECT_FALSE(Tutorial::IsRunnigTutorialLevel());
    OpenTutorialPack();
    EXPECT_FALSE(Tutorial::IsRunnigTutorialLevel()) << "previews on the world map open no level";
    MapRecord& record = OpenRecord("40-1");
    EXPECT_TRUE(Tutorial::IsRunnigTutorialLevel());
    record.isFinish = true;
    // Finishing the level does not change the answer while its record stays open.
    EXPECT_TRUE(Tutorial::IsRunnigTutorialLevel());
    // Same pack, but another level than the tutorial's.
    OpenRecord("40-2");
    EXPECT_FALSE(Tutorial::IsRunnigTutorialLevel());
    // The HUD asks through its hook.
    OpenRecord("40-1");
    ASSERT_TRUE(Panel_Fixed::IsRunnigTutorialLevel);
    EXPECT_TRUE(Panel_Fixed::IsRunnigTutorialLevel());
}

// The last layer of a finished tutorial level can never be finished again, so a record that missed
// it (new, lost, from another device) would otherwise lead the player into that level for good.
TEST_F(TutorialFixture, AFinishedTutorialLevelCountsAsTheTutorialFinished)
{
    TutorialRecord& record = game->GameUserData()->GetTutorialRecord();
    record = TutorialRecord{};
    MapRecord& level = OpenRecord("40-1", {"1", "2", "3"});
    // The level's record stays in the user's data with its numbers painted, but no level is open,
    // so the colour steps are not due.
    game->curMapRecord = nullptr;
    TutorialMgr* mgr = StartTutorial();
    mgr->OnInit();
    EXPECT_EQ(Due(*mgr), "11000") << "an unfinished tutorial level leaves the tutorial running";

    level.isFinish = true;
    // The check also writes: finding the level finished, it marks the tutorial record as finished.
    EXPECT_TRUE(mgr->CheckTutorialLevelFinish());
    EXPECT_TRUE(record.isTutorialFinished);
    EXPECT_TRUE(Logged("the tutorial level 40-1 is already finished"));

    // The record is lost once more, and this time OnInit alone has to restore the finished state
    // from the level.
    record = TutorialRecord{};
    mgr->OnInit();
    EXPECT_TRUE(mgr->isTutorialLevelFinish);
    EXPECT_EQ(Due(*mgr), "00001");
    EXPECT_EQ(Due(*mgr), "00000");
}
