/*
 * Turns UTF-8 text into an image of white pixels whose alpha is the glyph coverage. Render settles
 * which face and size to use, then RenderLines decodes the text, has ChooseFonts pick a font for
 * each code point, has BreakLines wrap the result into lines of single-font runs, and draws them
 * with DrawRun. LinesOf follows the same wrapping without drawing. Fonts are named by their index
 * in files_, whose order is the order of preference, and each size opened stays in open_ until the
 * destructor.
 */
#include "engine/backend/sdl/SdlFont.h"

#include "engine/backend/sdl/ThaiBreaks.h"
#include "engine/core/Log.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string_view>

namespace
{
// The pixel face's design size, and the smallest text it draws: from there it snaps to two
// screen pixels a dot or more.
constexpr int kDesignSize = 16;
// This is 24, the first size that Render rounds up to two screen pixels a dot: 24 / 16 is 1.5,
// which rounds to 2, while 23 / 16 rounds to 1.
constexpr int kSmallestPixelText = kDesignSize * 3 / 2;

std::u32string DecodeUtf8(const std::string& s)
{
    std::u32string out;
    for (size_t i = 0; i < s.size();)
    {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        // The leading byte gives the length: 0xC3 shifted right by 5 is 6, so two bytes. A stray
        // continuation byte matches no pattern and gets 0, which marks it as broken.
        const int len = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
        char32_t cp = len == 1 ? c : len == 2 ? c & 0x1F : len == 3 ? c & 0x0F : c & 0x07;
        bool ok = len > 0 && i + static_cast<size_t>(len) <= s.size();
        for (int k = 1; ok && k < len; ++k)
        {
            const unsigned char cc = static_cast<unsigned char>(s[i + static_cast<size_t>(k)]);
            ok = (cc & 0xC0) == 0x80;
            // Each continuation byte adds six bits. For C3 A9 the lead leaves 3, and 3 shifted
            // left by 6 with 0x29 added gives 0xE9.
            cp = (cp << 6) | (cc & 0x3F);
        }
        // Broken bytes show as the replacement character, one per byte.
        out.push_back(ok ? cp : U'\uFFFD');
        // After a broken sequence only one byte is skipped, so a whole character right behind a
        // cut-off one is still decoded.
        i += ok ? static_cast<size_t>(len) : 1;
    }
    return out;
}

// The inverse of DecodeUtf8 for one code point: 0xE9 becomes C3 A9, and U+0E01 becomes E0 B8 81.
void AppendUtf8(std::string& out, char32_t c)
{
    if (c < 0x80)
        out += static_cast<char>(c);
    else if (c < 0x800)
    {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
    else if (c < 0x10000)
    {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
    else
    {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// Marks that sit on the character before them and must stay with it.
bool IsCombining(char32_t c)
{
    // The ranges from U+0E31 to U+0E4E are Thai vowel signs and tone marks; U+200D is the
    // zero-width joiner and U+FE00 to U+FE0F are variation selectors.
    return (c >= 0x0300 && c <= 0x036F) || c == 0x0E31 || (c >= 0x0E34 && c <= 0x0E3A) ||
           (c >= 0x0E47 && c <= 0x0E4E) || (c >= 0x1AB0 && c <= 0x1AFF) || (c >= 0x20D0 && c <= 0x20FF) ||
           c == 0x200D || (c >= 0xFE00 && c <= 0xFE0F);
}

// Chinese, Japanese and Korean: a line may break between any two of their characters. (Thai,
// also written without spaces, breaks between words only.)
bool BreaksAnywhere(char32_t c)
{
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0xFF00 && c <= 0xFFEF);
}

// Marks that close a phrase, small kana and the long-vowel mark: a line never starts with one, so
// it stays with the character before.
bool IsClosingMark(char32_t c)
{
    return std::u32string_view(
               U"，。、；：？！）」』》〉】〕…～．,.;:?!)ーぁぃぅぇぉっゃゅょゎァィゥェォッャュョヮヵヶ・")
               .find(c) != std::u32string_view::npos;
}

// Marks that open a phrase: a line never ends with one, so it stays with the character after.
bool IsOpeningMark(char32_t c)
{
    return std::u32string_view(U"（「『《〈【〔(").find(c) != std::u32string_view::npos;
}

bool IsSpace(char32_t c)
{
    // U+3000 is the full-width space of CJK text, trimmed at line ends like the ASCII one.
    return c == U' ' || c == U'\t' || c == 0x3000;
}
} // namespace

SdlFontRasterizer::SdlFontRasterizer(std::vector<std::string> fontFiles, bool pixelFace)
    : pixelFace_(pixelFace)
{
    // Counted by SDL_ttf, so each rasteriser may start and stop it on its own.
    if (TTF_Init() != 0)
    {
        // files_ stays empty after this, so Render and LinesOf return nothing, and the destructor
        // does not call TTF_Quit.
        Log::Error("SDL_ttf could not start: {0}", TTF_GetError());
        return;
    }
    initialised_ = true;
    for (std::string& file : fontFiles)
    {
        TTF_Font* probe = TTF_OpenFontIndex(file.c_str(), 16, 0);
        if (!probe)
        {
            Log::Error("Font {0} could not be opened: {1}", file, TTF_GetError());
            continue;
        }
        // Only files that open get an index, so indices have no gaps. The probe is kept under size
        // 16, the size Covers asks for.
        open_[{static_cast<int>(files_.size()), 16}] = probe;
        files_.push_back(std::move(file));
    }
}

SdlFontRasterizer::~SdlFontRasterizer()
{
    // Fonts have to be closed while SDL_ttf is still running.
    for (auto& [key, font] : open_)
        TTF_CloseFont(font);
    if (initialised_)
        TTF_Quit();
}

std::vector<std::string> SdlFontRasterizer::DefaultFontFiles()
{
    std::vector<std::string> files;
    // The order is the order of preference. Passing an error_code keeps an unreadable path from
    // throwing; it is simply left out.
    for (const char* path :
         {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc",
          "/usr/share/fonts/truetype/tlwg/Loma.ttf"})
        if (std::error_code ec; std::filesystem::exists(path, ec))
            files.emplace_back(path);
    return files;
}

std::shared_ptr<SdlFontRasterizer> SdlFontRasterizer::CreateDefault()
{
    auto fonts = std::make_shared<SdlFontRasterizer>(DefaultFontFiles());
    const char* pixelFont = "/usr/share/fonts/opentype/unifont/unifont.otf";
    if (std::error_code ec; std::filesystem::exists(pixelFont, ec))
        if (auto face = std::make_unique<SdlFontRasterizer>(std::vector<std::string>{pixelFont}, true);
            face->FontCount() > 0)
            fonts->SetPixelFace(std::move(face));
    return fonts;
}

bool SdlFontRasterizer::IsPixelText(const std::string& utf8)
{
    // Longer texts are sentences, which read better in the smooth face.
    constexpr size_t kLongestLabel = 8;
    // The limit counts bytes, which equal characters here because only printable ASCII passes.
    // "Level 12" with 8 qualifies and "Level 123" does not; a newline fails too, so a pixel label
    // is one line.
    return !utf8.empty() && utf8.size() <= kLongestLabel &&
           std::all_of(utf8.begin(), utf8.end(), [](char c) { return c >= ' ' && c <= '~'; });
}

TTF_Font* SdlFontRasterizer::FontAt(int index, int pixelSize)
{
    const auto key = std::make_pair(index, pixelSize);
    if (auto it = open_.find(key); it != open_.end())
        return it->second;
    TTF_Font* font = TTF_OpenFontIndex(files_[static_cast<size_t>(index)].c_str(), pixelSize, 0);
    if (font)
        TTF_SetFontHinting(font, pixelFace_ ? TTF_HINTING_MONO : TTF_HINTING_LIGHT);
    // A failed open is stored as null, so it is not retried on each use. Callers must therefore
    // test the result.
    open_[key] = font;
    return font;
}

int SdlFontRasterizer::FontFor(char32_t c, int pixelSize)
{
    for (int i = 0; i < static_cast<int>(files_.size()); ++i)
        if (TTF_Font* f = FontAt(i, pixelSize); f && TTF_GlyphIsProvided32(f, c))
            return i;
    // With no font having the character, the first one is used and draws its own missing-glyph
    // shape.
    return 0;
}

std::vector<int> SdlFontRasterizer::ChooseFonts(const std::u32string& text, int pixelSize)
{
    // One font for the whole text is preferred, so a sentence does not mix styles. If font 0 has
    // only the Latin letters of a mixed text and font 1 has all of it, everything is set in font
    // 1.
    for (int i = 0; i < static_cast<int>(files_.size()); ++i)
    {
        TTF_Font* f = FontAt(i, pixelSize);
        if (f &&
            std::all_of(text.begin(), text.end(),
                        [f](char32_t c) { return c == U'\n' || c == 0x200D || TTF_GlyphIsProvided32(f, c); }))
            return std::vector<int>(text.size(), i);
    }
    std::vector<int> fonts(text.size(), 0);
    // A combining mark takes the font of the character before it, so both land in one run and are
    // rendered together.
    for (size_t k = 0; k < text.size(); ++k)
        fonts[k] = k > 0 && IsCombining(text[k]) ? fonts[k - 1] : FontFor(text[k], pixelSize);
    return fonts;
}

bool SdlFontRasterizer::Covers(const std::string& utf8)
{
    for (char32_t c : DecodeUtf8(utf8))
    {
        // Newlines and joiners need no glyph. Different characters may be found in different
        // files, and empty text counts as covered.
        bool found = c == U'\n' || c == 0x200D;
        for (int i = 0; i < static_cast<int>(files_.size()) && !found; ++i)
            if (TTF_Font* f = FontAt(i, 16))
                found = TTF_GlyphIsProvided32(f, c) != 0;
        if (!found)
            return false;
    }
    return true;
}

int SdlFontRasterizer::Measure(const std::vector<Run>& runs, int pixelSize)
{
    int total = 0;
    for (const Run& r : runs)
    {
        int w = 0, h = 0;
        // A run that cannot be measured counts as 0 wide; DrawRun likewise draws nothing when the
        // font is missing.
        if (TTF_Font* f = FontAt(r.font, pixelSize);
            f && !r.utf8.empty() && TTF_SizeUTF8(f, r.utf8.c_str(), &w, &h) == 0)
            total += w;
    }
    return total;
}

// Works in two passes: the text is first cut into pieces, then the pieces are put greedily on
// lines. fonts must hold one entry per code point of text, since both are indexed together.
std::vector<SdlFontRasterizer::Line> SdlFontRasterizer::BreakLines(const std::u32string& text,
                                                                   const std::vector<int>& fonts,
                                                                   const TextRasterRequest& request)
{
    // Pieces that never break inside: words, Thai words, single CJK characters with their marks
    // and the marks that may not be parted from them, single spaces.
    struct Piece
    {
        // A half-open range of code points. Pieces follow one another without gaps, which lets a
        // line be kept as just a begin and an end.
        size_t begin, end;
        bool space, newline;
    };
    std::vector<Piece> pieces;
    auto keepsOn = [&](size_t j)
    { return j < text.size() && (IsCombining(text[j]) || IsClosingMark(text[j])); };
    for (size_t i = 0; i < text.size();)
    {
        size_t j = i + 1;
        const char32_t c = text[i];
        const bool newline = c == U'\n';
        const bool space = IsSpace(c);
        if (ThaiBreaks::IsThai(c))
        {
            while (j < text.size() && ThaiBreaks::IsThai(text[j]))
                ++j;
            size_t from = i;
            // Find gets only the Thai stretch, so its offsets count from i. For a stretch at 4 to
            // 13 with a break at 5, the pieces are 4 to 9 and 9 to 13.
            for (size_t at : ThaiBreaks::Find(text.substr(i, j - i)))
            {
                pieces.push_back({from, i + at, false, false});
                from = i + at;
            }
            // Closing marks after the stretch join its last word, so they cannot begin a line.
            while (keepsOn(j))
                ++j;
            pieces.push_back({from, j, false, false});
            i = j;
            continue;
        }
        // A word runs up to a space, a newline, Thai or a CJK character. CJK closing marks are the
        // exception: in "OK。" the full stop stays in the word.
        if (!newline && !space && !BreaksAnywhere(c))
            while (j < text.size() && !IsSpace(text[j]) && text[j] != U'\n' && !ThaiBreaks::IsThai(text[j]) &&
                   (!BreaksAnywhere(text[j]) || keepsOn(j)))
                ++j;
        else if (BreaksAnywhere(c) || IsOpeningMark(c))
        {
            // An opening mark takes the next character along, and the loop below adds what closes
            // it, so 「あ」 is one piece.
            if (IsOpeningMark(c) && j < text.size() && !IsSpace(text[j]) && text[j] != U'\n')
                ++j;
            while (keepsOn(j))
                ++j;
        }
        pieces.push_back({i, j, space, newline});
        i = j;
    }

    auto runsOf = [&](size_t begin, size_t end)
    {
        std::vector<Run> runs;
        for (size_t k = begin; k < end; ++k)
        {
            // A new run starts only where the font changes, since one SDL_ttf call draws with one
            // font.
            if (runs.empty() || runs.back().font != fonts[k])
                runs.push_back({fonts[k], {}});
            AppendUtf8(runs.back().utf8, text[k]);
        }
        return runs;
    };

    std::vector<Line> lines;
    size_t lineBegin = 0, lineEnd = 0;
    int lineWidth = 0;
    auto flush = [&]()
    {
        // Spaces at the end of a line take no room.
        size_t end = lineEnd;
        while (end > lineBegin && IsSpace(text[end - 1]))
            --end;
        Line line;
        line.runs = runsOf(lineBegin, end);
        // Measured again as a whole, because trailing spaces are gone and kerning can make the
        // line differ from the sum of its pieces.
        line.width = Measure(line.runs, request.pixelSize);
        lines.push_back(std::move(line));
    };
    for (const Piece& p : pieces)
    {
        if (p.newline)
        {
            // Flushes even when nothing is on the line, so "a\n\nb" gives three lines with an
            // empty one between.
            flush();
            lineBegin = lineEnd = p.end;
            lineWidth = 0;
            continue;
        }
        const int w = Measure(runsOf(p.begin, p.end), request.pixelSize);
        // With a limit of 100, a line at 80 and a piece of 30, the piece starts a new line. A
        // space never wraps, as flush trims it. A piece wider than the limit stays whole on its
        // own line and sticks out.
        if (request.maxWidth > 0 && lineEnd > lineBegin && lineWidth + w > request.maxWidth && !p.space)
        {
            flush();
            lineBegin = p.begin;
            lineWidth = 0;
        }
        // The lineBegin test spares spaces at the very start of the text, so a first-line indent
        // is kept, while spaces right after a newline are dropped.
        if (p.space && lineEnd == lineBegin && lineBegin > 0)
        {
            // A wrapped line does not start with the space it wrapped at.
            lineBegin = lineEnd = p.end;
            continue;
        }
        lineEnd = p.end;
        lineWidth += w;
    }
    // Runs unconditionally, so there is at least one line and the size() - 1 in RenderLines cannot
    // wrap around.
    flush();
    return lines;
}

void SdlFontRasterizer::DrawRun(Image& target, const Run& run, int pixelSize, int x, int baseline)
{
    TTF_Font* font = FontAt(run.font, pixelSize);
    if (!font || run.utf8.empty())
        return;
    const SDL_Color white{255, 255, 255, 255};
    // Solid rendering has hard edges, which suit the pixel face; blended gives smooth coverage in
    // alpha.
    SDL_Surface* rendered = pixelFace_ ? TTF_RenderUTF8_Solid(font, run.utf8.c_str(), white)
                                       : TTF_RenderUTF8_Blended(font, run.utf8.c_str(), white);
    if (!rendered)
        return;
    // RGBA32 puts the bytes in memory as red, green, blue, alpha on any machine, so alpha is the
    // fourth byte of each pixel.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(rendered);
    if (!rgba)
        return;
    // The rendered surface starts one ascent above the baseline, so fonts with different ascents
    // still line up.
    const int top = baseline - TTF_FontAscent(font);
    SDL_LockSurface(rgba);
    for (int y = 0; y < rgba->h; ++y)
    {
        // Rows are stepped by pitch, as a surface may pad them beyond four bytes per pixel.
        const auto* row =
            static_cast<const std::uint8_t*>(rgba->pixels) + static_cast<size_t>(y) * rgba->pitch;
        for (int px = 0; px < rgba->w; ++px)
        {
            const std::uint8_t a = row[px * 4 + 3];
            const int tx = x + px, ty = top + y;
            if (a == 0 || !target.Contains(tx, ty))
                continue;
            Rgba8& d = target.At(tx, ty);
            // Keeping the larger alpha lets glyphs of neighbouring runs overlap without one
            // erasing the other's edge.
            d = {255, 255, 255, std::max(d.a, a)};
        }
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
}

std::vector<std::string> SdlFontRasterizer::LinesOf(const TextRasterRequest& request)
{
    if (files_.empty() || request.text.empty() || request.pixelSize <= 0)
        return {};
    const std::u32string text = DecodeUtf8(request.text);
    std::vector<std::string> out;
    for (const Line& line : BreakLines(text, ChooseFonts(text, request.pixelSize), request))
    {
        std::string joined;
        // The runs are joined again, so a font change inside a line does not show. A blank line
        // comes back as an empty string.
        for (const Run& run : line.runs)
            joined += run.utf8;
        out.push_back(std::move(joined));
    }
    return out;
}

Image SdlFontRasterizer::Render(const TextRasterRequest& request)
{
    if (files_.empty() || request.text.empty() || request.pixelSize <= 0)
        return {};
    // Below two screen pixels a dot the pixel face would snap down to its 16-pixel design, under
    // the legible size the text asked for, so small labels keep the smooth face.
    if (pixel_ && !request.smoothFace && IsPixelText(request.text) && request.pixelSize >= kSmallestPixelText)
        return pixel_->Render(request);
    if (!pixelFace_)
        return RenderLines(request);
    // Each pixel of the face covers a whole square of screen pixels, never a blurred fraction.
    TextRasterRequest snapped = request;
    // 40 / 16 is 2.5 and rounds to 3, giving 48. The lower bound of 1 keeps a size such as 7 from
    // becoming 0.
    snapped.pixelSize =
        std::max(1, static_cast<int>(std::lround(request.pixelSize / float(kDesignSize)))) * kDesignSize;
    return RenderLines(snapped);
}

Image SdlFontRasterizer::RenderLines(const TextRasterRequest& request)
{
    const std::u32string text = DecodeUtf8(request.text);
    const std::vector<int> fonts = ChooseFonts(text, request.pixelSize);
    const std::vector<Line> lines = BreakLines(text, fonts, request);

    // Every line is as tall as the tallest font the text uses, so mixed lines share a baseline.
    int ascent = 0, descent = 0, skip = 0;
    // Sorting and removing duplicates leaves each font index once, so the metrics are read once
    // per font rather than per character.
    std::vector<int> used = fonts;
    std::sort(used.begin(), used.end());
    used.erase(std::unique(used.begin(), used.end()), used.end());
    for (int f : used)
        if (TTF_Font* font = FontAt(f, request.pixelSize))
        {
            ascent = std::max(ascent, TTF_FontAscent(font));
            // SDL_ttf reports the descent as a negative number, hence the sign change.
            descent = std::max(descent, -TTF_FontDescent(font));
            skip = std::max(skip, TTF_FontLineSkip(font));
        }
    // No usable font was opened at this size, so there is nothing to draw.
    if (ascent == 0)
        return {};
    const int lineHeight = std::max(1, static_cast<int>(std::lround(skip * request.lineSpacing)));
    // Starts at 1 so that text made only of spaces still gives a valid image.
    int width = 1;
    for (const Line& l : lines)
        width = std::max(width, l.width);
    const int height = lineHeight * static_cast<int>(lines.size() - 1) + ascent + descent;
    Image image(width, std::max(1, height));
    for (size_t i = 0; i < lines.size(); ++i)
    {
        const Line& line = lines[i];
        // In an image 200 wide, a line of 120 starts at 40 when centred (1) and at 80 when set
        // right (2); other values mean left.
        int x = request.horizontalAlign == 1   ? (width - line.width) / 2
                : request.horizontalAlign == 2 ? width - line.width
                                               : 0;
        const int baseline = static_cast<int>(i) * lineHeight + ascent;
        for (const Run& run : line.runs)
        {
            DrawRun(image, run, request.pixelSize, x, baseline);
            // Advances by the same measure that made line.width, so the runs fill exactly the
            // width used for alignment.
            x += Measure({run}, request.pixelSize);
        }
    }
    return image;
}
