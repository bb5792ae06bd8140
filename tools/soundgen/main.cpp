// soundgen: synthesises the game's sound clips into a folder, the same bytes on every run.
#include "SoundBank.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <exception>
#include <string>

namespace
{
// Measures the final 16-bit samples rather than the synthesis buffers, so rounding and clamping
// are included in the figures.
void PrintStats(const std::vector<GeneratedSound>& sounds)
{
    for (const GeneratedSound& s : sounds)
    {
        double peak = 0;
        double sum = 0;
        for (int16_t v : s.samples)
        {
            const double x = v / 32768.0;
            peak = std::max(peak, std::abs(x));
            sum += x * x;
        }
        const double rms = s.samples.empty() ? 0 : std::sqrt(sum / static_cast<double>(s.samples.size()));
        // The floor of 1e-9 keeps log10 away from zero; a silent clip prints -180.0 dBFS.
        std::printf("%-16s %6.2f s %5d Hz  peak %6.1f dBFS  rms %6.1f dBFS%s\n", s.name.c_str(), s.Seconds(),
                    s.sampleRate, 20 * std::log10(std::max(peak, 1e-9)), 20 * std::log10(std::max(rms, 1e-9)),
                    s.loops ? "  (loop)" : "");
    }
}
} // namespace

// Returns 2 for a bad command line, 1 when rendering or writing fails and 0 on success.
int main(int argc, char** argv)
{
    std::string out;
    bool stats = false;
    for (int i = 1; i < argc; ++i)
    {
        const std::string arg = argv[i];
        // An --out with no value after it fails the second test and is reported as an unknown
        // argument.
        if (arg == "--stats")
            stats = true;
        else if (arg == "--out" && i + 1 < argc)
            out = argv[++i];
        else
        {
            std::fprintf(stderr, "soundgen: unknown argument '%s'\nusage: soundgen --out DIR [--stats]\n",
                         arg.c_str());
            return 2;
        }
    }
    if (out.empty())
    {
        std::fprintf(stderr, "usage: soundgen --out DIR [--stats]\n");
        return 2;
    }
    try
    {
        // Everything is rendered before the first file is written, and the statistics appear only
        // after all writes succeed.
        const std::vector<GeneratedSound> sounds = GenerateSounds();
        WriteSounds(sounds, out);
        if (stats)
            PrintStats(sounds);
    }
    catch (const std::exception& e)
    {
        std::fprintf(stderr, "soundgen: %s\n", e.what());
        return 1;
    }
    return 0;
}
