/*
 * Renders real text with the SDL rasterizer and checks script coverage, wrapping and the choice
 * between the smooth and the pixel face. The fixture installs the rasterizer as the current one,
 * so Text components in a scene draw through the same object that other tests call directly with a
 * request. Scene tests look at rendered pixels or the texture's size and place; direct tests
 * compare picture sizes, lines and alpha values. Results depend on the fonts installed on the
 * machine, and the first test stops early if their number is wrong.
 */
#include "UITestSupport.h"
#include "engine/backend/sdl/SdlFont.h"
#include "engine/image/Png.h"
#include "engine/render/SoftwareRenderer.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

class TextFixture : public UIFixture
{
protected:
    TextFixture() : fonts(SdlFontRasterizer::CreateDefault()) { FontRasterizer::SetCurrent(fonts); }
    // The current rasterizer is global state, so it is cleared to keep this one from serving later
    // tests.
    ~TextFixture() override { FontRasterizer::SetCurrent(nullptr); }

    // `at` is an offset from the screen centre, unlike in CountColour, which takes a screen
    // position. The 1000 x 120 box is the same in both.
    Text* MakeText(Node* parent, const std::string& s, Vec2 at, Color color)
    {
        RectTransform* rt =
            MakeRect(parent, "Text", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, at, {1000, 120});
        auto* t = rt->GetNode()->AddComponent<Text>();
        t->text = s;
        t->fontSize = 64;
        t->color = color;
        return t;
    }
    // Pixels of `c` inside the screen box centred at `at` (y up) of 1000 x 120.
    static int CountColour(const Image& shot, Vec2 at, Rgba8 c)
    {
        int n = 0;
        // Image rows run downwards while `at.y` runs upwards, hence the flip: a text at y = 1260
        // is looked for in rows 600 to 719. Only exact matches count, so softened glyph edges are
        // left out.
        for (int y = static_cast<int>(1920 - at.y - 60); y < static_cast<int>(1920 - at.y + 60); ++y)
            for (int x = static_cast<int>(at.x - 500); x < static_cast<int>(at.x + 500); ++x)
                n += shot.Get(x, y) == c;
        return n;
    }

    std::shared_ptr<SdlFontRasterizer> fonts;
};

TEST_F(TextFixture, LatinChineseThaiAndOtherScriptsRenderWithInstalledFonts)
{
    ASSERT_EQ(fonts->FontCount(), 3u) << "the setup script installs three font families";
    for (const char* s : {"Paint by number", "按数字涂色", "ระบายสีตามตัวเลข", "数字で塗る", "숫자로 색칠",
                          "Tô màu theo số", "Раскраска по номерам"})
        EXPECT_TRUE(fonts->Covers(s)) << s;
    // Covers must be able to say no as well; one that accepted everything would pass the loop
    // above.
    EXPECT_FALSE(fonts->Covers("\xEA\xA6\x80"));

    Node* root = MakeRoot();
    const Rgba8 white{255, 255, 255, 255};
    MakeText(root, "Paint 37/50", {0, 300}, Color::White());
    MakeText(root, "按数字涂色", {0, 0}, Color::White());
    MakeText(root, "ระบายสีตามตัวเลข", {0, -300}, Color::White());
    render.Build(1080, 1920);
    SoftwareRenderer renderer;
    renderer.Render(render.GetDrawList());
    const Image& shot = renderer.Target();
    const auto out = std::filesystem::path(ISO_BINARY_DIR) / "test-output" / "ui_text.png";
    // The picture is saved for people to look at and nothing compares it; its folder has to exist
    // before the file is written.
    std::filesystem::create_directories(out.parent_path());
    WritePngFile(shot, out.string());
    for (float y : {300.0f, 0.0f, -300.0f})
        EXPECT_GT(CountColour(shot, {540, 960 + y}, white), 200) << "text at " << y;
}

TEST_F(TextFixture, TextsWrapAlignAndReuseTheirPicture)
{
    Node* root = MakeRoot();
    Text* t = MakeText(root, "one two three four five six seven", {0, 0}, Color::White());
    // Narrower than the sentence at size 64, which forces it to wrap.
    t->GetNode()->GetComponent<RectTransform>()->SetSizeDelta({300, 400});
    t->alignment = Text::Anchor::UpperLeft;
    render.Build(1080, 1920);
    const auto first = t->RenderedTexture();
    ASSERT_TRUE(first);
    EXPECT_LE(first->Width(), 300);
    // Taller than twice the font size, which a single line would not be.
    EXPECT_GT(first->Height(), 64 * 2);
    // The upper-left corner of the text sits at the rectangle's upper-left corner.
    const DrawList& list = render.GetDrawList();
    ASSERT_EQ(list.Count(), 1u);
    // Corner 3 is the upper-left one; the rectangle reaches 150 units left of the centre and 200
    // above it.
    EXPECT_NEAR(list.At(0).position[3].x, 540 - 150, 1);
    EXPECT_NEAR(list.At(0).position[3].y, 960 + 200, 1);
    render.Build(1080, 1920);
    // The same texture object, not merely an equal one: an unchanged text is not rasterized again.
    EXPECT_EQ(t->RenderedTexture(), first);
    // CJK wraps without spaces.
    t->text = "按数字涂色按数字涂色按数字涂色";
    // Changing the field is enough, as the next build notices the new text. Fifteen full-width
    // characters at size 64 need about 960 pixels, so they cannot fit on one line.
    render.Build(1080, 1920);
    EXPECT_LE(t->RenderedTexture()->Width(), 300);
    EXPECT_GT(t->RenderedTexture()->Height(), 64 * 2);
}

TEST_F(TextFixture, ClosingPunctuationNeverStartsALine)
{
    // Wrapped just before its last mark, a line would leave the mark alone on the next one; the
    // character before it goes along instead.
    for (const std::string& s : {std::string("观看短视频免费获得颜料桶！"), std::string("颜料桶容量提升了。"),
                                 std::string("ペンキ缶をもらおうよー")})
    {
        TextRasterRequest request;
        request.pixelSize = 48;
        request.text = s.substr(0, s.size() - 3); // one CJK character is three bytes
        const int withoutMark = fonts->Render(request).Width();
        request.text = s;
        // Two spare pixels hold everything but the mark, so the break would naturally fall right
        // before it.
        request.maxWidth = withoutMark + 2;
        const Image wrapped = fonts->Render(request);
        // A maximum width of 0 turns wrapping off and gives the height of one line to compare
        // with.
        request.maxWidth = 0;
        const int line = fonts->Render(request).Height();
        EXPECT_GT(wrapped.Height(), line) << s << ": two lines";
        // Had only the mark moved, the first line would still be about `withoutMark` wide. Taking
        // one 48-pixel character along shortens it by roughly that much, and half of it is enough
        // to tell the two apart.
        EXPECT_LT(wrapped.Width(), withoutMark - 24) << s << ": the last character moved down with the mark";
    }
}

TEST_F(TextFixture, ThaiLinesBreakBetweenWordsOnly)
{
    // Six words run together; at every width each line holds whole words.
    const std::vector<std::string> words{"เพื่อน", "ของ", "ฉัน", "ชอบ", "กิน", "ข้าว"};
    std::string sentence;
    for (const std::string& w : words)
        sentence += w;
    TextRasterRequest request;
    request.pixelSize = 48;
    request.text = sentence;
    // The narrowest limit, 30 pixels, is below the font size of 48, so this also covers words too
    // wide for the line: they must stay whole rather than be split.
    for (request.maxWidth = 30; request.maxWidth < 500; request.maxWidth += 9)
    {
        // What the lines have not yet accounted for; it shows that none of them drops, repeats or
        // reorders text.
        std::string rest = sentence;
        const std::vector<std::string> lines = fonts->LinesOf(request);
        for (const std::string& line : lines)
        {
            std::string left = line;
            // Strips known words off the front and starts again from the first word after each
            // match. The loop ends with `left` empty, or with a remainder that no word begins.
            // Taking the first match is enough because no word here is the start of another.
            for (size_t w = 0; w < words.size() && !left.empty();)
                if (left.starts_with(words[w]))
                    left.erase(0, words[w].size()), w = 0;
                else
                    ++w;
            EXPECT_TRUE(left.empty())
                << "\"" << line << "\" at " << request.maxWidth << " px is not whole words";
            // Must hold before the erase below, which removes by length alone.
            ASSERT_TRUE(rest.starts_with(line));
            rest.erase(0, line.size());
        }
        EXPECT_TRUE(rest.empty()) << "every character is drawn at " << request.maxWidth;
    }
}

// Numbers and short labels are drawn in the pixel font: hard edges (no half-covered pixel) in
// blocks of whole screen pixels, at any asked size; sentences keep the smooth face.
TEST_F(TextFixture, NumbersAreDrawnInThePixelFontAtWholePixelScales)
{
    // Returns two numbers: how many pixels are partly transparent, and the picture's height.
    const auto alphas = [this](const std::string& text, int size, bool smoothFace = false)
    {
        TextRasterRequest request;
        request.text = text;
        request.pixelSize = size;
        request.smoothFace = smoothFace;
        const Image image = fonts->Render(request);
        // The braces make a list of two values; parentheses would mean zero elements.
        std::vector<int> partial{0, image.Height()};
        for (int y = 0; y < image.Height(); ++y)
            for (int x = 0; x < image.Width(); ++x)
                partial[0] += image.At(x, y).a != 0 && image.At(x, y).a != 255;
        return partial;
    };
    for (int size : {24, 31, 40, 64})
        for (const char* text : {"46/120", "04:39", "+10", "FULL"})
        {
            const std::vector<int> drawn = alphas(text, size);
            EXPECT_EQ(drawn[0], 0) << text << " at " << size;
            // Sizes such as 31 and 40 are not multiples of 16, yet the height must be, so the font
            // is scaled in whole steps instead of to the exact size asked.
            EXPECT_EQ(drawn[1] % 16, 0) << text << " at " << size << " is " << drawn[1] << " tall";
        }
    EXPECT_GT(alphas("Paint by number", 40)[0], 0) << "a sentence stays smooth";
    // Rounding 22 down to a single block of 16 would fail here; the scale has to go up.
    EXPECT_GE(alphas("+10", 22)[1], 22) << "a small label is never drawn smaller than asked";
    EXPECT_GT(alphas("Бесплатно", 40)[0], 0) << "so does a word outside Latin";
    // "Map" is short enough to count as a label, so the smooth edges come from the request's flag.
    EXPECT_GT(alphas("Map", 40, true)[0], 0) << "and a label asked to look like the sentence beside it";
}
