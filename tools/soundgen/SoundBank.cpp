/*
 * Ties each clip name to the function that renders it, and turns that list into PCM clips and then
 * WAV files. Recipes is the single source of names and order, so SoundNames and GenerateSounds
 * cannot disagree. GenerateSounds holds the whole bank in memory, and WriteSounds takes that
 * result as a separate step, so a failed render leaves the folder untouched.
 */
#include "SoundBank.h"

#include "Effects.h"
#include "Music.h"
#include "Wav.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <stdexcept>

namespace
{
struct Recipe
{
    std::string name;
    bool loops;
    std::function<Buffer()> render;
};

std::vector<Recipe> Recipes()
{
    std::vector<Recipe> recipes;
    // The lambda copies i, since it runs long after this loop has ended.
    for (int i = 1; i <= kNoteCount; ++i)
        recipes.push_back({"note" + std::to_string(i), false, [i] { return Note(i); }});
    recipes.push_back({"button", false, ButtonClick});
    recipes.push_back({"tile_completion", false, TileCompletion});
    recipes.push_back({"flying_star", false, FlyingStar});
    recipes.push_back({"star_fly", false, StarArrival});
    recipes.push_back({"fireworks", false, Fireworks});
    recipes.push_back({"select_tile1", false, [] { return SelectTick(false); }});
    recipes.push_back({"select_tile2", false, [] { return SelectTick(true); }});
    recipes.push_back({"popup_open", false, [] { return PopupSwoosh(true); }});
    recipes.push_back({"popup_close", false, [] { return PopupSwoosh(false); }});
    recipes.push_back({"background_map", true, BackgroundMap});
    return recipes;
}
} // namespace

std::vector<std::string> SoundNames()
{
    std::vector<std::string> names;
    // Building the list renders nothing; the sounds are made only when render is called.
    for (const Recipe& r : Recipes())
        names.push_back(r.name);
    return names;
}

std::vector<GeneratedSound> GenerateSounds()
{
    std::vector<GeneratedSound> sounds;
    for (const Recipe& r : Recipes())
    {
        const Buffer buffer = r.render();
        sounds.push_back({r.name, buffer.SampleRate(), r.loops, ToPcm16(buffer.Samples())});
    }
    return sounds;
}

void WriteSounds(const std::vector<GeneratedSound>& sounds, const std::string& dir)
{
    // With an error code, a folder that already exists counts as success and a failure can be
    // reported with its path.
    std::error_code error;
    std::filesystem::create_directories(dir, error);
    if (error)
        throw std::runtime_error(dir + ": cannot create the folder: " + error.message());
    for (const GeneratedSound& sound : sounds)
    {
        const std::string path = (std::filesystem::path(dir) / (sound.name + ".wav")).string();
        const std::vector<uint8_t> bytes = EncodeWav(sound.samples, sound.sampleRate);
        std::ofstream file(path, std::ios::binary | std::ios::trunc);
        file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        // Closing flushes the buffered bytes, so the check below also catches a disk that fills up
        // at the end.
        file.close();
        if (!file)
            throw std::runtime_error(path + ": cannot write the file");
    }
}
