/*
 * Goes through the supported languages and checks that the title, the quit label and the body of
 * the boot failure message are filled in and can be drawn by the default SDL fonts.
 */
#include "localization/BootFailureText.h"
#include "engine/backend/sdl/SdlFont.h"

#include <gtest/gtest.h>

// The words of the failed start are drawn with the system fonts alone, in every language.
TEST(BootFailureText, EveryLanguageNamesTheResourceInWordsTheFontsCanDraw)
{
    const auto fonts = SdlFontRasterizer::CreateDefault();
    for (LanguageName language : AllLanguageNames)
    {
        const BootFailureText& text = BootFailureTextFor(language);
        const std::string name(LanguageNameText(language));
        const std::string body = text.Body("UIPrefabs/UI Root");
        EXPECT_NE(body.find("UIPrefabs/UI Root"), std::string::npos) << name;
        // A leftover {0} would mean that Body did not put the resource name into that language's
        // sentence.
        EXPECT_EQ(body.find("{0}"), std::string::npos) << name;
        for (const std::string_view words : {text.title, text.quit, std::string_view(body)})
        {
            EXPECT_FALSE(words.empty()) << name;
            EXPECT_TRUE(fonts->Covers(std::string(words))) << name << ": " << words;
        }
    }
    EXPECT_EQ(BootFailureTextFor(LanguageName::c_chs).title, "游戏无法启动");
}
