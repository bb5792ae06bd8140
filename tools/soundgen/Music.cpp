/*
 * Composes the loop from fixed tables holding a chord and a line of melody steps for each bar. The
 * tune goes into a buffer of its own so that the echo touches nothing else; it is then mixed with
 * the pads and bass, the room is applied to both, and the rhythm is laid on top dry. Notes that
 * ring past the end fold back onto the first bar. One Rng serves the harmony first and the rhythm
 * second, so swapping those calls changes the rendered samples.
 */
#include "Music.h"

#include <array>
#include <cstddef>
#include <vector>

namespace
{
constexpr double kBeat = 0.5; // 120 beats a minute
constexpr double kEighth = kBeat / 2;
constexpr double kBar = 4 * kBeat;
constexpr int kBars = 16;

struct Step
{
    int midi; // 0: rest
    int eighths;
};

struct Chord
{
    int root; // bass note
    std::array<int, 3> tones;
};

enum : int
{
    C2 = 36,
    D2 = 38,
    E2 = 40,
    F2 = 41,
    G2 = 43,
    A2 = 45,
    C4 = 60,
    D4 = 62,
    E4 = 64,
    F4 = 65,
    G4 = 67,
    A4 = 69,
    B4 = 71,
    C5 = 72,
    D5 = 74,
    E5 = 76,
    F5 = 77,
    G5 = 79,
    A5 = 81,
    B5 = 83,
    C6 = 84,
    D6 = 86,
    E6 = 88,
};

const Chord kC{C2, {C4, E4, G4}};
const Chord kG{G2, {D4, G4, B4}};
const Chord kAm{A2, {C4, E4, A4}};
const Chord kF{F2, {C4, F4, A4}};
const Chord kEm{E2, {E4, G4, B4}};

const std::array<Chord, kBars> kChords = {kC, kG, kAm, kF, kC, kG, kF, kG, kF, kG, kEm, kAm, kF, kG, kC, kG};

// One bar of eighth notes per line; the last bar leads back into the first.
const std::array<std::vector<Step>, kBars> kMelody = {{
    {{E5, 2}, {G5, 2}, {C6, 3}, {0, 1}},
    {{B5, 2}, {A5, 1}, {G5, 1}, {D5, 4}},
    {{C5, 2}, {E5, 2}, {A5, 3}, {G5, 1}},
    {{F5, 2}, {A5, 2}, {G5, 2}, {E5, 2}},
    {{E5, 2}, {G5, 2}, {C6, 2}, {D6, 2}},
    {{B5, 3}, {G5, 1}, {D5, 2}, {G5, 2}},
    {{A5, 2}, {C6, 2}, {A5, 2}, {F5, 2}},
    {{G5, 4}, {D5, 2}, {0, 2}},
    {{A5, 1}, {G5, 1}, {A5, 2}, {C6, 4}},
    {{B5, 1}, {A5, 1}, {B5, 2}, {D6, 4}},
    {{G5, 2}, {E5, 2}, {B5, 3}, {0, 1}},
    {{A5, 2}, {C6, 2}, {E6, 4}},
    {{D6, 2}, {C6, 2}, {A5, 2}, {F5, 2}},
    {{G5, 2}, {B5, 2}, {D6, 2}, {B5, 2}},
    {{C6, 3}, {G5, 1}, {E5, 2}, {G5, 2}},
    {{D5, 2}, {G5, 2}, {B5, 2}, {0, 2}},
}};

void AddMelody(Buffer& out)
{
    for (int bar = 0; bar < kBars; ++bar)
    {
        // Each bar starts from its own time, so a line whose steps do not add up to 8 eighths
        // leaves a gap or an overlap there without shifting the later bars.
        double t = bar * kBar;
        for (const Step& s : kMelody[bar])
        {
            if (s.midi != 0)
            {
                // Notes ring 0.6 s past their written length. The final B5 starts 1 s into the
                // last bar and lasts 0.5 + 0.6 s, so its last 0.1 s lands on the start of the
                // loop.
                const double length = s.eighths * kEighth + 0.6;
                AddTone(out, t, MidiToHz(s.midi), 0.5, Marimba(length));
                AddTone(out, t, MidiToHz(s.midi), 0.07, Bell(length));
            }
            t += s.eighths * kEighth;
        }
    }
}

void AddHarmony(Buffer& out, Rng& rng)
{
    for (int bar = 0; bar < kBars; ++bar)
    {
        const Chord& chord = kChords[bar];
        const double start = bar * kBar;
        for (int tone : chord.tones)
            AddPad(out, start, kBar, MidiToHz(tone), 0.09, rng);
        // Root, root, fifth, octave: a gentle bounce under the tune.
        const int bass[4] = {chord.root, chord.root, chord.root + 7, chord.root + 12};
        // With the lengths below these fill the 2 s bar without a gap: 0, 0.75, 1 and 1.5 s,
        // lasting 0.75, 0.25, 0.5 and 0.5 s.
        const double at[4] = {0, 3 * kEighth, 4 * kEighth, 6 * kEighth};
        const double len[4] = {3 * kEighth, kEighth, 2 * kEighth, 2 * kEighth};
        for (int i = 0; i < 4; ++i)
            AddBass(out, start + at[i], len[i], MidiToHz(bass[i]), 0.32);
        // The second half adds a soft broken chord an octave up for lift.
        if (bar >= kBars / 2)
            for (int i = 0; i < 8; ++i)
            {
                const int tone = chord.tones[static_cast<size_t>(i % 3)] + 12;
                AddTone(out, start + i * kEighth, MidiToHz(tone), i % 2 == 0 ? 0.1 : 0.07, SoftPluck(0.4));
            }
    }
}

void AddRhythm(Buffer& out, Rng& rng)
{
    for (int beat = 0; beat < kBars * 4; ++beat)
    {
        const double t = beat * kBeat;
        if (beat % 2 == 0)
            AddKick(out, t, 0.22);
        AddNoise(out, t + kEighth, 0.05, 0.07, 0.85, 0.0, 0.002, rng);
        AddNoise(out, t, 0.03, 0.03, 0.9, 0.0, 0.001, rng);
    }
}
} // namespace

Buffer BackgroundMap()
{
    // The fixed seed makes the pad phases and the noise repeat exactly from run to run.
    Rng rng(2026);
    const double length = kBars * kBar;
    Buffer lead(kMusicRate, length, true);
    AddMelody(lead);
    ApplyEcho(lead, 3 * kEighth, 0.3, 0.25, true);

    Buffer music(kMusicRate, length, true);
    AddHarmony(music, rng);
    music.Mix(lead, 1.0);
    ApplyRoom(music, 1.2, 0.2, true);
    AddRhythm(music, rng);
    // Comes last, because each step before it changes the peak.
    music.Normalize(0.45);
    return music;
}
