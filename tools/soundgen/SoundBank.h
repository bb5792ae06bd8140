#pragma once
// Every sound the game ships, synthesised from code so that the build can recreate them.
#include <cstdint>
#include <string>
#include <vector>

struct GeneratedSound
{
    std::string name; // clip name; the file is <name>.wav
    int sampleRate = 0;
    bool loops = false;
    std::vector<int16_t> samples;

    double Seconds() const { return static_cast<double>(samples.size()) / sampleRate; }
};

// The clip names, in the order GenerateSounds returns them.
std::vector<std::string> SoundNames();
std::vector<GeneratedSound> GenerateSounds();
// Writes <dir>/<name>.wav for every sound; throws std::runtime_error naming the file on failure.
void WriteSounds(const std::vector<GeneratedSound>& sounds, const std::string& dir);
