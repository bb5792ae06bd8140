// levelc render-links NAME OUT.png: a level with the links from its decorations to their tiles.
#include "tools/levelc/LevelScene.h"
#include "tools/levelc/LevelcCommand.h"
#include "tools/levelc/PackFolder.h"

#include "engine/image/Png.h"

#include <cstdio>

namespace
{
constexpr const char* kName = "render-links";
// With the 9 units across that the usage text names, 900 pixels make 100 pixels per unit. The
// usage text repeats both sizes, so change them together.
constexpr int kWidth = 900;
constexpr int kHeight = 720;

// Loads the packs, builds the one level in a scene, draws it, lays the links over it and writes
// the file. Nothing is written to the packs.
int RunRenderLinks(const std::vector<std::string>& args)
{
    std::vector<std::string> positional;
    std::string data, resources, error;
    if (!PackFolder::ParseArgs(args, {{"--resources", &resources}}, positional, data, error))
        return LevelcFail(kName, error + " (levelc render-links --help)");
    if (positional.size() != 2)
        return LevelcFail(kName, "expects two arguments, the level name and the picture to write "
                                 "(levelc render-links --help)");
    // The picture's path is used as given, relative to the working folder and not to the data
    // folder.
    const std::string& name = positional[0];
    const std::string& out = positional[1];
    if (!PackFolder::CheckLevelName(name, error))
        return LevelcFail(kName, error);
    LogCapture log(kName);
    if (!PackFolder::Open(data, error))
        return LevelcFail(kName, error);
    // Without --resources the option's string stays empty, which selects the default folder.
    LevelScene scene(resources.empty() ? PackFolder::DefaultResources() : resources);
    // The logged error comes first, as it was raised nearer to the cause; the scene's own message
    // is used only when the log is empty.
    if (!scene.Build(name, true, error))
        return LevelcFail(kName, log.ErrorOr(error));
    Image picture = scene.Render(kWidth, kHeight);
    // Has to follow Render, since it draws on top of the finished picture.
    scene.DrawLinks(picture);
    try
    {
        // A failed write arrives as an exception, turned below into the usual one-line error and
        // exit code 1.
        WritePngFile(picture, out);
    }
    catch (const PngError& e)
    {
        return LevelcFail(kName, e.what());
    }
    std::printf("wrote %s (%zu links)\n", out.c_str(), scene.LinkCount());
    return 0;
}
} // namespace

const LevelcCommand& RenderLinksCommand()
{
    static const LevelcCommand command{
        kName, "draw a level with the links of its decorations to their tiles",
        "usage: levelc render-links NAME OUT.png [--data DIR] [--resources DIR]\n"
        "\n"
        "Builds level NAME of DIR as the game does, in a headless scene, and writes a 900 x 720\n"
        "picture of it framed as the play view, 9 units across. Over it, every decoration linked\n"
        "to a tile gets a green curve to the tile's first digit (a quadratic Bezier bent 0.5 units\n"
        "to the left, in 5 segments) and a red dot where it stands.\n",
        RunRenderLinks};
    return command;
}
