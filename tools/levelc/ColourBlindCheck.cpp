/*
 * Compares each pair of a level's ground colours under the simulations of ColourVision::kAll and
 * puts the close ones into words. Find returns pointers into the level's own colour list, so the
 * level must outlive the pairs and keep that list unchanged until Describe has read them.
 */
#include "tools/levelc/ColourBlindCheck.h"

#include <algorithm>
#include <cstdio>
#include <tuple>

std::vector<ColourBlindCheck::Pair> ColourBlindCheck::Find(const LevelSource& level, const ArtCatalog& art)
{
    std::vector<Pair> pairs;
    const std::vector<LevelSource::Colour>& colours = level.colours;
    for (std::size_t i = 0; i < colours.size(); ++i)
        for (std::size_t j = i + 1; j < colours.size(); ++j)
        {
            const std::optional<Rgba8> p = art.ColourValue(colours[i].name);
            const std::optional<Rgba8> q = art.ColourValue(colours[j].name);
            if (!p || !q)
                continue;
            // One pair of colours can be added several times, once for each simulation that brings
            // it under the limit. A difference of exactly 10.0 is not reported.
            for (Deficiency d : ColourVision::kAll)
            {
                const double deltaE = ColourVision::DeltaE(d, *p, *q);
                if (deltaE < kMinDeltaE)
                {
                    // The list need not be in number order: with number 4 before number 2, the two
                    // are swapped here, so `first` is 2.
                    const bool inOrder = colours[i].num < colours[j].num;
                    pairs.push_back({inOrder ? &colours[i] : &colours[j], inOrder ? &colours[j] : &colours[i],
                                     d, deltaE});
                }
            }
        }
    std::sort(pairs.begin(), pairs.end(),
              [](const Pair& a, const Pair& b)
              {
                  return std::tie(a.first->num, a.second->num, a.deficiency) <
                         std::tie(b.first->num, b.second->num, b.deficiency);
              });
    return pairs;
}

std::string ColourBlindCheck::Describe(const LevelSource& level, const Pair& pair)
{
    char figures[64];
    std::snprintf(figures, sizeof figures, "%.1f", pair.deltaE);
    return level.name + ", layer One (ground): colours " + std::to_string(pair.first->num) + " (" +
           pair.first->name + ") and " + std::to_string(pair.second->num) + " (" + pair.second->name +
           ") differ by ΔE " + figures + " under " + std::string(ColourVision::Name(pair.deficiency)) +
           ", below " + std::to_string(static_cast<int>(kMinDeltaE));
}
