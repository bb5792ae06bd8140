#pragma once
// The named colours of the game, read from content/palette/palette.json.
#include "engine/image/Image.h"

#include <stdexcept>
#include <string>
#include <vector>

class ArtError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

struct Lab
{
    double L = 0, a = 0, b = 0;
};

// A colour with linear (not gamma-encoded) sRGB channels, each 0 to 1.
struct LinearRgb
{
    double r = 0, g = 0, b = 0;
};

class Palette
{
public:
    struct Entry
    {
        std::string name;
        Rgba8 color;
    };

    // Throws ArtError naming the file and the fault for a missing or malformed palette.
    static Palette Load(const std::string& path);
    static Palette FromJson(const std::string& text, const std::string& sourceName);

    // Throws ArtError for a name that is not in the palette.
    Rgba8 operator[](const std::string& name) const;
    const std::vector<Entry>& Entries() const { return m_entries; }

    static LinearRgb ToLinear(Rgba8 c);
    static Lab ToLab(Rgba8 c) { return ToLab(ToLinear(c)); }
    static Lab ToLab(LinearRgb c);
    // CIE 1976 colour difference.
    static double DeltaE(Rgba8 p, Rgba8 q) { return DeltaE(ToLab(p), ToLab(q)); }
    static double DeltaE(const Lab& p, const Lab& q);

private:
    std::vector<Entry> m_entries;
};
