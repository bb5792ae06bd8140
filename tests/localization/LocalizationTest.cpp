/*
 * Checks how a device language tag selects the game language, how a text is looked up with English
 * as the fallback, and how widgets follow a change of language. Tests feed a tag through Device,
 * which overrides the system language and runs the check, then read the result from
 * LocalizationMgr or from the captured log. The manager's state is static, so the fixture resets
 * it on both sides of a test.
 */
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "localization/LocalizationMgr.h"
#include "localization/LocalizationTextKey.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace
{
class LocalizationTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        LocalizationMgr::Reset();
        // The sink captures this fixture, so TearDown has to put the previous one back before the
        // fixture is gone.
        previousSink_ = Log::SetSink(
            [this](LogLevel level, std::string_view text) {
                logs_.push_back({level, std::string(text)});
            });
    }
    void TearDown() override
    {
        Log::SetSink(previousSink_);
        Application::setLanguageOverride("");
        LocalizationMgr::Reset();
    }
    // isFirst marks the check made at boot, which sets the language without raising OnLocalLize.
    // Pass false to act as a later check during play.
    static void Device(const std::string& tag, bool isFirst = true)
    {
        Application::setLanguageOverride(tag);
        LocalizationMgr::CheckSystemLanguage(isFirst);
    }
    bool Logged(LogLevel level, const std::string& text) const
    {
        // Compares the level and the whole text, so a message with any other wording does not
        // count.
        return std::any_of(logs_.begin(), logs_.end(),
                           [&](const auto& entry) { return entry.first == level && entry.second == text; });
    }

    std::vector<std::pair<LogLevel, std::string>> logs_;
    Log::Sink previousSink_;
};

struct Refreshes
{
    int count = 0;
    void OnLocalLize() { ++count; }
};
} // namespace

TEST_F(LocalizationTest, DeviceLanguageChoosesTheTexts)
{
    const struct
    {
        const char* tag;
        const char* language;
    } cases[] = {
        {"ca-ES", "c_english"},
        {"de_DE.UTF-8", "c_english"},
        {"C", "c_english"},
        {"und", "c_english"},
        {"en-GB", "c_english"},
        {"zh", "c_chs"},
        {"zh-CN", "c_chs"},
        {"zh-Hans-HK", "c_chs"},
        {"zh-Hant-TW", "c_cht"},
        {"zh_TW.UTF-8", "c_cht"},
        {"zh-HK", "c_cht"},
        {"ja-JP", "c_japanese"},
        {"ko_KR", "c_korean"},
        {"th", "c_thai"},
        {"vi-VN", "c_vietnamese"},
        {"id-ID", "c_indonesia"},
        {"in", "c_indonesia"},
        {"es-419", "c_spanish"},
        {"pt-BR", "c_portuguese"},
        {"fr-CA", "c_french"},
        {"ru", "c_russian"},
        // Hebrew keeps the name held before the check, which at launch is simplified Chinese.
        {"he-IL", "c_chs"},
        {"iw", "c_chs"},
    };
    for (const auto& c : cases)
    {
        // Starts each row from the launch language. Without it the he-IL row would still hold
        // c_russian from the row before it.
        LocalizationMgr::Reset();
        Device(c.tag);
        EXPECT_EQ(LocalizationMgr::GetCurrentLanguageName(), c.language) << c.tag;
    }
    // No Reset between these two calls, so Hebrew keeps French here instead of the launch language
    // seen in the table.
    Device("fr");
    Device("he");
    EXPECT_EQ(LocalizationMgr::GetCurrentLanguageType(), LanguageName::c_french);
    EXPECT_TRUE(Logged(LogLevel::Info, "检测到当前的系统语言是Hebrew"));
}

TEST_F(LocalizationTest, OnlyALaterCheckWithANewDeviceLanguageRefreshesTexts)
{
    Refreshes refreshes;
    LocalizationMgr::OnLocalLize.Add(&refreshes, &Refreshes::OnLocalLize);
    Device("fr", true);
    EXPECT_EQ(refreshes.count, 0) << "the boot's check never refreshes";
    Device("fr", false);
    EXPECT_EQ(refreshes.count, 0) << "same language";
    Device("ja", false);
    EXPECT_EQ(refreshes.count, 1);
    EXPECT_TRUE(Logged(LogLevel::Info, "检测到需要动态切换语言c_japanese"));
    // The subscriber is a local object while the event is static, so it must be removed before the
    // test returns.
    LocalizationMgr::OnLocalLize.Remove(&refreshes, &Refreshes::OnLocalLize);
}

TEST_F(LocalizationTest, LookupsMissAndDuplicatesKeepTheFirstText)
{
    LocalizationMgr::AddLanguage("c_english", "set_music", "Music");
    // The second text for a key is refused with a warning, and the lookup below still gives
    // "Music".
    LocalizationMgr::AddLanguage("c_english", "set_music", "Tunes");
    EXPECT_TRUE(Logged(LogLevel::Info, "获取配置表语言类型c_english"));
    EXPECT_TRUE(Logged(LogLevel::Warning, "重复添加了语言key值-->key:set_music,value:Tunes"));

    LocalizationMgr::ChangeLanguage(LanguageName::c_english);
    EXPECT_EQ(LocalizationMgr::GetString("set_music"), "Music");
    EXPECT_EQ(LocalizationMgr::GetString("set_sound"), std::nullopt);
    EXPECT_TRUE(Logged(LogLevel::Error, "set_sound 当前语言没有配置"));
    // Korean has no texts at all, so the lookup turns to English, which lacks this key too.
    LocalizationMgr::ChangeLanguage(LanguageName::c_korean);
    EXPECT_EQ(LocalizationMgr::GetString("set_sound"), std::nullopt) << "no language has it";

    LocalizationMgr::Clear();
    EXPECT_FALSE(LocalizationMgr::IsInit());
}

TEST_F(LocalizationTest, AnUntranslatedTextShowsInEnglishWarnedOncePerKeyAndLanguage)
{
    LocalizationMgr::AddLanguage("c_english", "set_music", "Music");
    LocalizationMgr::AddLanguage("c_english", "set_sound", "Sound");
    LocalizationMgr::AddLanguage("c_french", "set_music", "");
    LocalizationMgr::AddLanguage("c_french", "set_sound", "Son");
    // Counts exact matches instead of asking whether there is one, because a warning repeated on
    // each lookup is what this test must catch.
    const auto warnings = [this](const std::string& text) {
        return std::count(logs_.begin(), logs_.end(), std::pair{LogLevel::Warning, text});
    };

    LocalizationMgr::ChangeLanguage(LanguageName::c_french);
    EXPECT_EQ(LocalizationMgr::GetString("set_sound"), "Son");
    // Three lookups stand for three frames of drawing the same text; one warning in total is
    // expected.
    for (int frame = 0; frame < 3; ++frame)
        EXPECT_EQ(LocalizationMgr::GetString("set_music"), "Music") << "an empty cell is untranslated";
    EXPECT_EQ(warnings("text key \"set_music\" has no c_french text; showing its c_english text"), 1);

    // Warnings are kept per key and language, so set_music is reported again under Thai although
    // French has already reported it.
    LocalizationMgr::ChangeLanguage(LanguageName::c_thai);
    EXPECT_EQ(LocalizationMgr::GetString("set_music"), "Music") << "a language without any texts";
    EXPECT_EQ(LocalizationMgr::GetString("set_sound"), "Sound");
    EXPECT_EQ(warnings("text key \"set_music\" has no c_thai text; showing its c_english text"), 1);
    EXPECT_EQ(warnings("text key \"set_sound\" has no c_thai text; showing its c_english text"), 1);
    // A text found in English counts as a warning only; the error is for a key that English lacks
    // as well.
    EXPECT_FALSE(Logged(LogLevel::Error, "set_music 当前语言没有配置"));
}

TEST_F(LocalizationTest, TextKeyTrimsShowsAndRefreshes)
{
    LocalizationMgr::AddLanguage("c_english", "set_music", "Music");
    LocalizationMgr::AddLanguage("c_french", "set_music", "Musique");
    LocalizationMgr::ChangeLanguage(LanguageName::c_english);

    std::vector<std::string> shown;
    {
        LocalizationTextKey widget([&](const std::string& text) { shown.push_back(text); });
        // The key has leading spaces, a tab and the three UTF-8 bytes of the ideographic space
        // U+3000, so trimming has to go beyond ASCII blanks.
        widget.keyString("  set_music\t\xE3\x80\x80");
        EXPECT_EQ(widget.keyString(), "set_music");
        widget.OnEnable();
        // One entry comes from setting the key, the other from OnEnable.
        EXPECT_EQ(shown, (std::vector<std::string>{"Music", "Music"}));

        Device("fr", false);
        EXPECT_EQ(shown.back(), "Musique");

        widget.keyString("no_such_key");
        EXPECT_EQ(shown.back(), "no_such_key") << "a missing text shows the key";
        EXPECT_EQ(widget.text(), "no_such_key");
        // Setting a key without a text shows the key itself, but a language refresh for the same
        // key shows an empty string.
        Device("ru", false);
        EXPECT_EQ(shown.back(), "") << "a refresh with a missing text clears it";

        const size_t before = shown.size();
        widget.OnDisable();
        Device("ja", false);
        EXPECT_EQ(shown.size(), before) << "a hidden widget is not refreshed";
        // Enabled again so that the widget is subscribed when the scope ends and its destructor
        // has something to remove.
        widget.OnEnable();
    }
    EXPECT_TRUE(LocalizationMgr::OnLocalLize.Empty()) << "a destroyed widget leaves no subscription";
}
