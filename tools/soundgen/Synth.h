#pragma once
// Small synthesis kit for the generated sounds: a seeded noise source, a mono buffer that can
// wrap around (for seamless loops) and the voices the sounds are built from.
#include <cstddef>
#include <cstdint>
#include <vector>

// Same sequence on every machine, unlike the standard distributions.
class Rng
{
public:
    explicit Rng(uint64_t seed) : state_(seed) {}
    uint64_t Next();
    double Uniform(); // [0, 1)
    double Signed() { return Uniform() * 2.0 - 1.0; }

private:
    uint64_t state_;
};

class Buffer
{
public:
    Buffer(int sampleRate, double seconds, bool wraps = false);

    int SampleRate() const { return rate_; }
    long Size() const { return static_cast<long>(data_.size()); }
    double Seconds() const { return static_cast<double>(data_.size()) / rate_; }
    // Adds to the sample at `index`; a wrapping buffer folds overhanging tails onto its start,
    // anything else outside the buffer is dropped.
    void Add(long index, double value)
    {
        if (index >= 0 && index < Size())
            data_[static_cast<size_t>(index)] += value;
        else
            AddOutside(index, value);
    }
    long IndexOf(double seconds) const { return static_cast<long>(seconds * rate_ + 0.5); }
    const std::vector<double>& Samples() const { return data_; }
    std::vector<double>& Samples() { return data_; }

    double Peak() const;
    double Rms() const;
    // Scales so that the loudest sample reaches `peak`.
    void Normalize(double peak);
    void Mix(const Buffer& other, double gain);

private:
    void AddOutside(long index, double value);

    int rate_;
    bool wraps_;
    std::vector<double> data_;
};

// One partial of a struck or plucked tone: frequency ratio, level and decay time constant.
struct Partial
{
    double ratio;
    double gain;
    double decay;
};

struct ToneShape
{
    std::vector<Partial> partials;
    double attack = 0.004; // seconds of raised-cosine fade-in; keeps the onset click-free
    double length = 1.0;   // seconds until the tone is cut (with a short fade)
};

// Mallet and bell voices; all partials above 45 % of the sample rate are left out.
ToneShape Marimba(double length);
ToneShape Bell(double length);
ToneShape SoftPluck(double length);

void AddTone(Buffer& out, double start, double frequency, double amplitude, const ToneShape& shape);
// A pitch glide from `from` to `to` Hz (exponential), with a decaying envelope.
void AddGlide(Buffer& out, double start, double length, double from, double to, double amplitude,
              double decay);
// Sustained chord tone with a slow swell and release; three slightly detuned copies give it width.
void AddPad(Buffer& out, double start, double length, double frequency, double amplitude, Rng& rng);
void AddBass(Buffer& out, double start, double length, double frequency, double amplitude);
// Filtered noise burst; `brightness` 0..1 picks the low-pass corner, `rise` sweeps it upward.
void AddNoise(Buffer& out, double start, double length, double amplitude, double brightness, double rise,
              double attack, Rng& rng);
void AddKick(Buffer& out, double start, double amplitude);

double MidiToHz(double midi);

// A feedback echo and a small room, run twice over a wrapping buffer so that the loop seam
// carries the same tail as every other point.
void ApplyEcho(Buffer& buffer, double delaySeconds, double feedback, double mix, bool wraps);
void ApplyRoom(Buffer& buffer, double size, double mix, bool wraps);
// Short fades at both ends so that one-shot effects never start or stop on a click.
void FadeEdges(Buffer& buffer, double fadeIn, double fadeOut);
