#pragma once
// Text rasterising with SDL2_ttf over a list of font files in order of preference. A text is
// drawn with the first font that has every one of its characters, so a line never mixes
// typefaces without need; a text no font covers alone is drawn run by run, each character with
// the first font that has it. Lines break at "\n", at spaces, between CJK characters (never
// before a closing mark nor after an opening one) and between Thai words.
#include "engine/ui/FontRasterizer.h"

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

struct _TTF_Font;

class SdlFontRasterizer final : public FontRasterizer
{
public:
    // Files that cannot be opened are logged and skipped. A pixel face draws its glyphs without
    // smoothing at whole multiples of its design size (16 pixels).
    explicit SdlFontRasterizer(std::vector<std::string> fontFiles, bool pixelFace = false);
    ~SdlFontRasterizer() override;
    SdlFontRasterizer(const SdlFontRasterizer&) = delete;
    SdlFontRasterizer& operator=(const SdlFontRasterizer&) = delete;

    // Latin, Cyrillic and Vietnamese first, then CJK, then Thai: the system fonts the setup
    // script installs, those that exist.
    static std::vector<std::string> DefaultFontFiles();
    // The system fonts, with numbers and short Latin labels in the pixel font when it is there.
    static std::shared_ptr<SdlFontRasterizer> CreateDefault();
    // Numbers and short Latin labels from now on drawn with `face` (null: with the others), unless
    // the request asks for the smooth face.
    void SetPixelFace(std::unique_ptr<SdlFontRasterizer> face) { pixel_ = std::move(face); }
    // Whether a text is drawn with the pixel face: digits or a short Latin label.
    static bool IsPixelText(const std::string& utf8);

    size_t FontCount() const { return files_.size(); }
    // Whether some font has every character of the text (none would draw as empty boxes).
    bool Covers(const std::string& utf8);
    Image Render(const TextRasterRequest& request) override;
    // The lines the text is broken into at the request's size and width.
    std::vector<std::string> LinesOf(const TextRasterRequest& request);

private:
    struct Run
    {
        int font = 0;
        std::string utf8;
    };
    struct Line
    {
        std::vector<Run> runs;
        int width = 0;
    };

    _TTF_Font* FontAt(int index, int pixelSize);
    int FontFor(char32_t c, int pixelSize);
    std::vector<int> ChooseFonts(const std::u32string& text, int pixelSize);
    int Measure(const std::vector<Run>& runs, int pixelSize);
    std::vector<Line> BreakLines(const std::u32string& text, const std::vector<int>& fonts,
                                 const TextRasterRequest& request);
    void DrawRun(Image& target, const Run& run, int pixelSize, int x, int baseline);

    Image RenderLines(const TextRasterRequest& request);

    std::vector<std::string> files_;
    std::unique_ptr<SdlFontRasterizer> pixel_;
    bool pixelFace_ = false;
    std::map<std::pair<int, int>, _TTF_Font*> open_;
    bool initialised_ = false;
};
