#pragma once
// The rules a parsed level must keep before it goes into a pack: known colours and sprites,
// ground colours that read apart from the unpainted ground, footprints inside the grid and apart
// from each other, links to existing tiles, and colour numbers from 1 without gaps, 3 to 12 per
// layer.
#include "tools/levelc/ArtCatalog.h"
#include "tools/levelc/LevelSource.h"
#include "tools/levelc/SourceErrors.h"

#include <set>
#include <string>

class LevelSourceChecker
{
public:
    static constexpr int kMinColours = 3;
    static constexpr int kMaxColours = 12;
    static constexpr int kMaxNumber = 30;

    // Returns false when anything was added to `errors`.
    static bool Check(const LevelSource& level, const ArtCatalog& art, SourceErrors& errors);

private:
    LevelSourceChecker(const LevelSource& level, const ArtCatalog& art, SourceErrors& errors)
        : level_(level), art_(art), errors_(errors)
    {
    }

    void CheckColours();
    // A painted tile of the colour must read apart from the unpainted ground.
    void CheckUnpaintedContrast(const LevelSource::Colour& colour);
    void CheckGround();
    void CheckTiles(const LevelSource::SceneLayer& layer, const char* layerKey);
    void CheckDecorations(const LevelSource::SceneLayer& layer, const char* layerKey, const char* sceneKey);
    void CheckButtons(const LevelSource::SceneLayer& layer, const char* layerKey);
    // Numbers run 1..k without gaps and there are kMinColours to kMaxColours of them.
    void CheckNumbering(const std::set<int>& numbers, const std::string& what, int line);
    void Error(int line, const std::string& message) { errors_.Add(level_.file, line, message); }

    const LevelSource& level_;
    const ArtCatalog& art_;
    SourceErrors& errors_;
};
