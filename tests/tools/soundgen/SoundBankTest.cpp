/*
 * Checks the generated clips by measuring their samples, without playing anything. The clips are
 * rendered once and shared by the tests, which look in turn at names and lengths, loudness, start
 * and tail, pitch order and the wrap of the looping music. Loudness limits are fractions of full
 * scale. The last test compares the files in the resource folder with a fresh encoding and then
 * reads them back through the engine's clip loader.
 */
#include "tools/soundgen/SoundBank.h"
#include "engine/audio/AudioClip.h"
#include "tools/soundgen/Wav.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <map>

namespace
{
const std::vector<GeneratedSound>& Sounds()
{
    // Rendered on the first call and kept until the program ends, so references into it stay valid
    // from test to test.
    static const std::vector<GeneratedSound> sounds = GenerateSounds();
    return sounds;
}

const GeneratedSound& Find(const std::string& name)
{
    for (const GeneratedSound& s : Sounds())
        if (s.name == name)
            return s;
    throw std::runtime_error("no sound " + name);
}

double Level(int16_t sample)
{
    return std::abs(sample / 32768.0);
}

// Zero crossings per second over the body of a tone: rises with its pitch.
double CrossingRate(const GeneratedSound& s)
{
    // The window runs from 20 to 120 ms, about samples 882 to 5292 at 44100 Hz. The clip must
    // reach that far; the length test asks at least 0.3 s of the notes.
    const size_t from = static_cast<size_t>(0.02 * s.sampleRate);
    const size_t to = static_cast<size_t>(0.12 * s.sampleRate);
    int crossings = 0;
    for (size_t i = from + 1; i < to; ++i)
        crossings += (s.samples[i - 1] < 0) != (s.samples[i] < 0);
    // 0.1 is the window in seconds. A 440 Hz sine crosses zero twice a cycle, so about 88
    // crossings give 880.
    return crossings / 0.1;
}

std::vector<uint8_t> ReadFile(const std::string& path)
{
    // A file that cannot be opened reads as an empty vector, which the caller has to check for.
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}
} // namespace

TEST(SoundBank, MakesEveryClipTheGamePlaysWithFittingLengths)
{
    // Seconds each clip may last: effects stay short enough to follow taps and animations.
    const std::map<std::string, std::pair<double, double>> lengths = {
        {"note1", {0.3, 1.5}},         {"note2", {0.3, 1.5}},
        {"note3", {0.3, 1.5}},         {"note4", {0.3, 1.5}},
        {"note5", {0.3, 1.5}},         {"note6", {0.3, 1.5}},
        {"note7", {0.3, 1.5}},         {"note8", {0.3, 1.5}},
        {"note9", {0.3, 1.5}},         {"note10", {0.3, 1.5}},
        {"button", {0.05, 0.3}},       {"select_tile1", {0.05, 0.3}},
        {"select_tile2", {0.05, 0.3}}, {"popup_open", {0.2, 0.8}},
        {"popup_close", {0.2, 0.8}},   {"flying_star", {1.0, 2.5}},
        {"star_fly", {0.5, 2.0}},      {"tile_completion", {1.0, 4.0}},
        {"fireworks", {2.0, 8.0}},     {"background_map", {30.0, 90.0}},
    };
    ASSERT_EQ(Sounds().size(), lengths.size());
    for (const GeneratedSound& s : Sounds())
    {
        // Must stop the test here, since at() below throws for a name the table lacks.
        ASSERT_TRUE(lengths.count(s.name)) << "unexpected clip " << s.name;
        const auto [low, high] = lengths.at(s.name);
        EXPECT_GE(s.Seconds(), low) << s.name;
        EXPECT_LE(s.Seconds(), high) << s.name;
        EXPECT_EQ(s.loops, s.name == "background_map") << s.name;
    }
}

TEST(SoundBank, NoClipClipsAndEveryClipIsAudible)
{
    for (const GeneratedSound& s : Sounds())
    {
        double peak = 0;
        double sum = 0;
        for (int16_t v : s.samples)
        {
            peak = std::max(peak, Level(v));
            sum += (v / 32768.0) * (v / 32768.0);
        }
        // An empty clip would give 0/0, a NaN, which fails the lower bound on rms below.
        const double rms = std::sqrt(sum / static_cast<double>(s.samples.size()));
        EXPECT_LT(peak, 0.9) << s.name << " leaves no headroom for the mix";
        EXPECT_GT(peak, 0.3) << s.name;
        EXPECT_GT(rms, 0.01) << s.name;
    }
}

TEST(SoundBank, EffectsStartAtOnceAndEndInSilence)
{
    for (const GeneratedSound& s : Sounds())
    {
        if (s.loops)
            continue;
        const auto loud =
            std::find_if(s.samples.begin(), s.samples.end(), [](int16_t v) { return Level(v) > 0.01; });
        // Ten milliseconds, 441 samples at 44100 Hz. If no sample is loud enough, the distance is
        // the whole clip's length and the check fails as well.
        EXPECT_LT(std::distance(s.samples.begin(), loud), s.sampleRate / 100) << s.name << " starts late";
        // The last millisecond, 44 samples at 44100 Hz.
        const auto tail = s.samples.end() - s.sampleRate / 1000;
        EXPECT_TRUE(std::all_of(tail, s.samples.end(), [](int16_t v) { return Level(v) < 0.003; }))
            << s.name << " is cut off";
    }
}

TEST(SoundBank, NotesRiseInPitch)
{
    for (int i = 1; i < 10; ++i)
        EXPECT_LT(CrossingRate(Find("note" + std::to_string(i))),
                  CrossingRate(Find("note" + std::to_string(i + 1))))
            << "note" << i;
}

TEST(SoundBank, MusicLoopHasNoSeam)
{
    // How far each sample leaves the line through the two before it, read around the loop: a
    // tail cut at the end or missing at the start shows up as a kink where the loop wraps.
    const std::vector<int16_t>& m = Find("background_map").samples;
    const long n = static_cast<long>(m.size());
    // Adding n first keeps the index positive: -1 reads the last sample and -2 the one before it.
    // n is signed for this sum.
    auto at = [&](long i) { return static_cast<long>(m[static_cast<size_t>((i + n) % n)]); };
    // Samples 10, 20, 30 lie on a line and give 0; 10, 20, 50 give 20.
    auto kink = [&](long i) { return std::labs(at(i) - 2 * at(i - 1) + at(i - 2)); };
    std::vector<long> kinks;
    // Starts at 2 because the kinks at 0 and 1 reach back across the wrap; they are judged against
    // these, not counted among them.
    for (long i = 2; i < n; ++i)
        kinks.push_back(kink(i));
    // Puts the 99th percentile at its index without sorting the rest, so a few sharp attacks
    // inside the music do not set the limit.
    std::nth_element(kinks.begin(), kinks.begin() + static_cast<long>(kinks.size() * 99 / 100), kinks.end());
    const long usual = kinks[kinks.size() * 99 / 100];
    EXPECT_LE(std::max(kink(0), kink(1)), usual) << "the loop's wrap is heard";
}

TEST(SoundBank, BuildWroteTheSameBytesAsAFreshRender)
{
    for (const GeneratedSound& s : Sounds())
    {
        const std::string path = std::string(ISO_RESOURCES_DIR) + "/Sounds/" + s.name + ".wav";
        const std::vector<uint8_t> bytes = ReadFile(path);
        ASSERT_FALSE(bytes.empty()) << path;
        EXPECT_TRUE(bytes == EncodeWav(s.samples, s.sampleRate)) << path << " differs from a fresh render";

        const auto clip = AudioClip::Load(path);
        EXPECT_EQ(clip->Name(), s.name);
        EXPECT_EQ(clip->Channels(), 1);
        EXPECT_EQ(clip->BitsPerSample(), 16);
        EXPECT_EQ(clip->Frequency(), s.sampleRate);
        EXPECT_NEAR(clip->Length(), s.Seconds(), 1e-9);
    }
}
