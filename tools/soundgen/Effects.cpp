/*
 * Builds the game's sound effects from synthesized tones, glides, noise and drum hits. Each public
 * function makes a buffer of fixed length, mixes its layers in at set times, in most cases adds
 * room sound, and hands the buffer to Finish for the closing fade and level. Where chance is
 * involved, a generator with a fixed seed is passed through the layers, so the order of the calls
 * is part of the sound.
 */
#include "Effects.h"

#include <algorithm>
#include <cmath>

namespace
{
// MIDI note numbers of the C major pentatonic, from C5 (72) to A6 (93). Any of them sound well
// together, which lets the sparkles pick at random.
constexpr int kPentatonic[kNoteCount] = {72, 74, 76, 79, 81, 84, 86, 88, 91, 93};

// A short, bright ping for sparkles.
ToneShape Twinkle(double length)
{
    return {{{1.0, 1.0, 0.15}, {2.76, 0.3, 0.06}, {5.4, 0.1, 0.03}}, 0.002, length};
}

ToneShape WoodBlock()
{
    return {{{1.0, 1.0, 0.03}, {2.7, 0.4, 0.012}}, 0.001, 0.09};
}

// Sparkles climbing the pentatonic while `from`..`to` seconds pass.
void AddSparkles(Buffer& out, double from, double to, int count, double amplitude, Rng& rng)
{
    for (int i = 0; i < count; ++i)
    {
        // Each sparkle falls at a random point of its own slot, so they are uneven but do not
        // bunch up: of 14, number 3 lies between 3/14 and 4/14 of the way.
        const double progress = (i + rng.Uniform()) / count;
        const double t = from + progress * (to - from);
        // The climb covers six steps and chance adds up to three more: halfway through, steps 3 to
        // 6 are possible. The min keeps the index inside the scale.
        const int step = std::min(kNoteCount - 1, static_cast<int>(progress * 6 + rng.Uniform() * 4));
        const double amp = amplitude * (0.6 + 0.4 * rng.Uniform());
        // Plays an octave above the table. `to` limits the start of a sparkle, so its tone rings
        // on past it.
        AddTone(out, t, MidiToHz(kPentatonic[step] + 12), amp, Twinkle(0.45));
    }
}

// The fade comes before the levelling, so the peak is measured on what will be heard. The
// amplitudes inside an effect therefore set the balance of its layers, not the final loudness.
Buffer Finish(Buffer buffer, double fadeOut, double peak)
{
    FadeEdges(buffer, 0.0, fadeOut);
    buffer.Normalize(peak);
    return buffer;
}
} // namespace

Buffer Note(int number)
{
    // Notes count from 1, and numbers outside the scale are held at its ends: 0 plays the first
    // note, 99 the last.
    const double f = MidiToHz(kPentatonic[std::clamp(number, 1, kNoteCount) - 1]);
    Buffer b(kEffectRate, 1.0);
    AddTone(b, 0.0, f, 1.0, Marimba(0.95));
    AddTone(b, 0.0, f * 2, 0.08, Bell(0.95));
    ApplyRoom(b, 0.8, 0.18, false);
    return Finish(std::move(b), 0.08, 0.55);
}

Buffer ButtonClick()
{
    // A fixed seed gives the same click on every run.
    Rng rng(11);
    Buffer b(kEffectRate, 0.14);
    AddGlide(b, 0.0, 0.12, 1100, 620, 1.0, 0.03);
    AddGlide(b, 0.0, 0.06, 2200, 1240, 0.2, 0.015);
    AddNoise(b, 0.0, 0.012, 0.25, 0.9, 0.0, 0.0005, rng);
    return Finish(std::move(b), 0.01, 0.6);
}

Buffer SelectTick(bool second)
{
    Buffer b(kEffectRate, 0.1);
    AddTone(b, 0.0, second ? 1760 : 1320, 1.0, WoodBlock());
    if (second)
        AddGlide(b, 0.0, 0.05, 1700, 2100, 0.2, 0.02);
    return Finish(std::move(b), 0.01, 0.5);
}

// Opening steps up from 79 to 84 and closing steps down; the noise sweep turns round with it.
Buffer PopupSwoosh(bool opening)
{
    Rng rng(opening ? 21 : 22);
    Buffer b(kEffectRate, 0.5);
    const double low = MidiToHz(79);
    const double high = MidiToHz(84);
    AddTone(b, 0.0, opening ? low : high, 0.6, Marimba(0.45));
    AddTone(b, 0.07, opening ? high : low, 0.7, Marimba(0.42));
    AddNoise(b, 0.0, 0.28, 0.25, opening ? 0.15 : 0.7, opening ? 0.6 : -0.6, 0.08, rng);
    ApplyRoom(b, 0.6, 0.15, false);
    return Finish(std::move(b), 0.1, 0.55);
}

Buffer FlyingStar()
{
    Rng rng(31);
    Buffer b(kEffectRate, 1.9);
    AddNoise(b, 0.0, 1.8, 0.35, 0.1, 0.6, 0.6, rng);
    AddGlide(b, 0.0, 1.2, 500, 1500, 0.22, 0.8);
    AddSparkles(b, 0.05, 1.5, 14, 0.18, rng);
    ApplyRoom(b, 1.0, 0.3, false);
    return Finish(std::move(b), 0.2, 0.6);
}

Buffer StarArrival()
{
    Rng rng(41);
    Buffer b(kEffectRate, 1.4);
    static constexpr int kChime[] = {84, 88, 91, 96};
    // The chime is rolled, not struck at once: starts at 0, 0.05, 0.10 and 0.15 seconds, with
    // amplitudes falling from 0.5 to 0.35.
    for (int i = 0; i < 4; ++i)
        AddTone(b, 0.05 * i, MidiToHz(kChime[i]), 0.5 - 0.05 * i, Bell(1.2));
    AddNoise(b, 0.0, 0.3, 0.1, 0.9, 0.0, 0.003, rng);
    AddSparkles(b, 0.15, 0.8, 6, 0.1, rng);
    ApplyRoom(b, 1.0, 0.25, false);
    return Finish(std::move(b), 0.3, 0.6);
}

Buffer TileCompletion()
{
    Rng rng(51);
    Buffer b(kEffectRate, 2.4);
    static constexpr int kRun[] = {72, 76, 79, 84};
    // The run starts a note every 0.11 seconds, the last at 0.33, so the chord at 0.5 follows as
    // its landing.
    for (int i = 0; i < 4; ++i)
    {
        AddTone(b, 0.11 * i, MidiToHz(kRun[i]), 0.5, Marimba(0.6));
        AddTone(b, 0.11 * i, MidiToHz(kRun[i]), 0.12, Bell(0.6));
    }
    for (int midi : {84, 88, 91})
        AddTone(b, 0.5, MidiToHz(midi), 0.3, Bell(1.8));
    // The same C major chord two octaves below the bells, held under the run and into the landing.
    for (int midi : {60, 64, 67})
        AddPad(b, 0.0, 1.3, MidiToHz(midi), 0.12, rng);
    AddSparkles(b, 0.55, 1.6, 10, 0.1, rng);
    ApplyRoom(b, 1.2, 0.25, false);
    return Finish(std::move(b), 0.4, 0.7);
}

Buffer Fireworks()
{
    Rng rng(61);
    Buffer b(kEffectRate, 4.6);
    static constexpr double kLaunches[] = {0.0, 0.7, 1.3, 2.1, 2.6, 3.2};
    // The last launch bursts at 3.55 seconds and its crackles start by 4.4, which just fits the
    // 4.6 second buffer; a later launch needs a longer one.
    for (double launch : kLaunches)
    {
        // One random pitch per rocket, 0.85 to 1.15, scales both ends of the whistle so that its
        // sweep keeps its shape.
        const double pitch = 0.85 + 0.3 * rng.Uniform();
        AddGlide(b, launch, 0.35, 900 * pitch, 2200 * pitch, 0.06, 0.4);
        // The whistle lasts 0.35 seconds, so the bang starts as it ends.
        const double burst = launch + 0.35;
        AddNoise(b, burst, 0.6, 0.8, 0.15, -0.1, 0.003, rng);
        AddKick(b, burst, 0.35);
        for (int i = 0; i < 40; ++i)
        {
            const double t = burst + 0.05 + 0.8 * rng.Uniform();
            AddNoise(b, t, 0.012, 0.15 + 0.2 * rng.Uniform(), 0.9, 0.0, 0.0005, rng);
        }
    }
    ApplyRoom(b, 1.5, 0.35, false);
    return Finish(std::move(b), 0.5, 0.7);
}
