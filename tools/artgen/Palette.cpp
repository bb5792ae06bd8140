/*
 * Turns a JSON object of colour names into an ordered list of opaque colours, and measures how far
 * apart two colours look. Load reads the file and hands its text to FromJson, which throws on the
 * first bad entry, so a Palette is returned whole or not at all. The colour maths is static and
 * needs no loaded palette: bytes pass through ToLinear, then ToLab, and DeltaE compares the
 * results.
 */
#include "tools/artgen/Palette.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

Palette Palette::Load(const std::string& path)
{
    std::ifstream file(path);
    if (!file)
        throw ArtError(path + ": cannot open the palette");
    std::stringstream text;
    text << file.rdbuf();
    return FromJson(text.str(), path);
}

Palette Palette::FromJson(const std::string& text, const std::string& sourceName)
{
    // The ordered variant keeps the colours in file order, so Entries() and the sprites generated
    // from it follow the file, not the alphabet.
    nlohmann::ordered_json doc;
    try
    {
        doc = nlohmann::ordered_json::parse(text);
    }
    catch (const nlohmann::json::exception& e)
    {
        throw ArtError(sourceName + ": not valid JSON: " + e.what());
    }
    if (!doc.is_object() || doc.empty())
        throw ArtError(sourceName + ": expected an object of colour name -> [r, g, b]");
    Palette palette;
    for (const auto& [name, value] : doc.items())
    {
        const bool ok = value.is_array() && value.size() == 3 &&
                        std::all_of(value.begin(), value.end(),
                                    [](const auto& v) {
                                        return v.is_number_integer() && v.template get<int>() >= 0 &&
                                               v.template get<int>() <= 255;
                                    });
        if (!ok || name.empty())
            throw ArtError(sourceName + ": colour \"" + name + "\" must be [r, g, b] with integers 0-255");
        palette.m_entries.push_back({name, Rgba8{value[0].get<std::uint8_t>(), value[1].get<std::uint8_t>(),
                                                 value[2].get<std::uint8_t>(), 255}});
    }
    return palette;
}

Rgba8 Palette::operator[](const std::string& name) const
{
    for (const Entry& e : m_entries)
        if (e.name == name)
            return e.color;
    throw ArtError("palette has no colour \"" + name + "\"");
}

LinearRgb Palette::ToLinear(Rgba8 c)
{
    // Bytes up to 10 take the straight part near black, the rest the power curve: 128 gives s =
    // 0.502 and about 0.216 linear.
    auto linear = [](int v)
    {
        const double s = v / 255.0;
        return s <= 0.04045 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    };
    return {linear(c.r), linear(c.g), linear(c.b)};
}

Lab Palette::ToLab(LinearRgb c)
{
    // Linear sRGB to XYZ under D65, then to CIELAB.
    const double x = (0.4124564 * c.r + 0.3575761 * c.g + 0.1804375 * c.b) / 0.95047;
    const double y = 0.2126729 * c.r + 0.7151522 * c.g + 0.0721750 * c.b;
    const double z = (0.0193339 * c.r + 0.1191920 * c.g + 0.9503041 * c.b) / 1.08883;
    auto f = [](double t)
    { return t > 216.0 / 24389.0 ? std::cbrt(t) : (24389.0 / 27.0 * t + 16.0) / 116.0; };
    // White makes x, y and z about 1, so L is 100 with a and b near 0; black makes each f 16/116,
    // so L is 0.
    return {116.0 * f(y) - 16.0, 500.0 * (f(x) - f(y)), 200.0 * (f(y) - f(z))};
}

double Palette::DeltaE(const Lab& a, const Lab& b)
{
    return std::sqrt((a.L - b.L) * (a.L - b.L) + (a.a - b.a) * (a.a - b.a) + (a.b - b.b) * (a.b - b.b));
}
