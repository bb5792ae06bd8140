/*
 * Builds sounds by adding voices sample by sample into a Buffer and then running effects over the
 * whole of it. A voice turns its start time into a sample index, computes an envelope and a
 * waveform, and calls Buffer::Add, which decides what happens to samples past the end. Effects
 * work on the finished mix, so only voices added before them are affected. Randomness comes from
 * the Rng the caller passes in, which makes the order of calls part of the result.
 */
#include "Synth.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr double kPi = 3.14159265358979323846;
constexpr double kTwoPi = 2.0 * kPi;

// Raised-cosine ramp from 0 to 1 over `length` seconds.
double Ramp(double t, double length)
{
    // A length of zero means no ramp at all, and testing it first keeps the division below from
    // seeing zero.
    if (length <= 0 || t >= length)
        return 1.0;
    if (t <= 0)
        return 0.0;
    return 0.5 - 0.5 * std::cos(kPi * t / length);
}

// 1 until `fade` seconds before `end`, then down to 0.
double Tail(double t, double end, double fade)
{
    return Ramp(end - t, fade);
}

// Weight for a one-pole low-pass of the form y += a * (x - y). A 2500 Hz corner at 22050 Hz gives
// 1 - exp(-0.712), about 0.51; a higher corner moves the weight towards 1 and lets more treble
// through.
double LowPassCoefficient(double corner, int rate)
{
    return 1.0 - std::exp(-kTwoPi * corner / rate);
}

// Runs `step` over the samples once, or twice for a wrapping buffer so that the state at the
// start of the recorded pass is the state left by the loop's end.
template <typename Step>
void RunPasses(Buffer& buffer, bool wraps, Step step)
{
    std::vector<double>& data = buffer.Samples();
    const std::vector<double> dry = data;
    const int passes = wraps ? 2 : 1;
    for (int pass = 0; pass < passes; ++pass)
    {
        const bool record = pass == passes - 1;
        for (size_t i = 0; i < dry.size(); ++i)
        {
            // Runs in the unrecorded pass too, because each call advances the delay lines and
            // filters that the recorded pass starts from.
            const double wet = step(dry[i]);
            if (record)
                data[i] = wet;
        }
    }
}

// A sine by rotating a unit vector: two multiplies a sample instead of a sin() call.
class Oscillator
{
public:
    Oscillator(double frequency, double phase, int rate)
        : re_(std::cos(phase)), im_(std::sin(phase)), stepRe_(std::cos(kTwoPi * frequency / rate)),
          stepIm_(std::sin(kTwoPi * frequency / rate))
    {
    }
    double Next()
    {
        const double value = im_;
        // Held in a local because the next line still needs the old re_.
        const double re = re_ * stepRe_ - im_ * stepIm_;
        im_ = re_ * stepIm_ + im_ * stepRe_;
        re_ = re;
        return value;
    }

private:
    double re_, im_, stepRe_, stepIm_;
};

// A ring buffer in which Read gives the value written line_.size() writes ago, or 0 before that.
// Call Read before Write for each sample: Write overwrites that slot and moves on.
class DelayLine
{
public:
    // At least one slot, so that a tiny delay never leads to a modulo by zero.
    explicit DelayLine(size_t length) : line_(std::max<size_t>(1, length), 0.0) {}
    double Read() const { return line_[pos_]; }
    void Write(double value)
    {
        line_[pos_] = value;
        pos_ = (pos_ + 1) % line_.size();
    }

private:
    std::vector<double> line_;
    size_t pos_ = 0;
};
} // namespace

uint64_t Rng::Next()
{
    // splitmix64
    uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

double Rng::Uniform()
{
    // Keeps the top 53 bits, which a double holds exactly, and divides by 2^53, so the result can
    // be 0 but never reaches 1.
    return static_cast<double>(Next() >> 11) * (1.0 / 9007199254740992.0);
}

Buffer::Buffer(int sampleRate, double seconds, bool wraps)
    : rate_(sampleRate), wraps_(wraps), data_(static_cast<size_t>(std::lround(seconds * sampleRate)), 0.0)
{
}

void Buffer::AddOutside(long index, double value)
{
    const long size = Size();
    // The remainder of a negative index is negative in C++, hence the second wrap. With 100
    // samples, 105 goes to 5, and -3 goes to -3, then 97. The size test also avoids dividing by
    // zero.
    if (wraps_ && size > 0)
        data_[static_cast<size_t>(((index % size) + size) % size)] += value;
}

double Buffer::Peak() const
{
    double peak = 0;
    for (double v : data_)
        peak = std::max(peak, std::abs(v));
    return peak;
}

double Buffer::Rms() const
{
    if (data_.empty())
        return 0;
    double sum = 0;
    for (double v : data_)
        sum += v * v;
    return std::sqrt(sum / static_cast<double>(data_.size()));
}

void Buffer::Normalize(double peak)
{
    const double current = Peak();
    // A silent buffer has nothing to scale and would divide by zero.
    if (current <= 0)
        return;
    for (double& v : data_)
        v *= peak / current;
}

// Matches samples by index without converting rates, so both buffers need the same sample rate. A
// longer `other` folds or is dropped as in Add.
void Buffer::Mix(const Buffer& other, double gain)
{
    for (long i = 0; i < other.Size(); ++i)
        Add(i, other.data_[static_cast<size_t>(i)] * gain);
}

double MidiToHz(double midi)
{
    // Note 69 is A at 440 Hz and 12 semitones double the frequency, so 81 gives 880 Hz.
    return 440.0 * std::pow(2.0, (midi - 69.0) / 12.0);
}

ToneShape Marimba(double length)
{
    // Each triple is ratio, gain and decay in seconds. The upper partials die much sooner than the
    // fundamental, which leaves a hard knock followed by a nearly pure tone.
    return {{{1.0, 1.0, 0.42}, {2.0, 0.06, 0.2}, {3.93, 0.2, 0.07}, {9.2, 0.04, 0.025}}, 0.004, length};
}

ToneShape Bell(double length)
{
    return {{{1.0, 1.0, 1.1}, {2.0, 0.45, 0.7}, {2.76, 0.25, 0.45}, {5.4, 0.12, 0.22}, {8.93, 0.05, 0.1}},
            0.003,
            length};
}

ToneShape SoftPluck(double length)
{
    return {{{1.0, 1.0, 0.28}, {2.0, 0.3, 0.13}, {3.0, 0.12, 0.07}, {4.0, 0.05, 0.04}}, 0.006, length};
}

void AddTone(Buffer& out, double start, double frequency, double amplitude, const ToneShape& shape)
{
    const int rate = out.SampleRate();
    const long first = out.IndexOf(start);
    const long count = static_cast<long>(shape.length * rate);
    for (const Partial& p : shape.partials)
    {
        const double f = frequency * p.ratio;
        // Partials close to half the sample rate would alias. At 22050 Hz the limit is 9922.5 Hz:
        // for E6 (1318.5 Hz) the bell's 5.4 partial stays at 7120 Hz and its 8.93 partial, at
        // 11774 Hz, is skipped.
        if (f >= 0.45 * rate)
            continue;
        Oscillator osc(f, 0.0, rate);
        // Multiplying by this once a sample brings the level down to 1/e after p.decay seconds,
        // without an exp() call in the loop.
        const double fall = std::exp(-1.0 / (p.decay * rate));
        double decay = amplitude * p.gain;
        for (long n = 0; n < count; ++n)
        {
            const double t = static_cast<double>(n) / rate;
            out.Add(first + n, decay * Ramp(t, shape.attack) * Tail(t, shape.length, 0.01) * osc.Next());
            decay *= fall;
        }
    }
}

void AddGlide(Buffer& out, double start, double length, double from, double to, double amplitude,
              double decay)
{
    const int rate = out.SampleRate();
    const long first = out.IndexOf(start);
    const long count = static_cast<long>(length * rate);
    double phase = 0;
    double f = from;
    // A constant ratio per sample that takes f from `from` to `to` over the length. Both ends must
    // be above zero.
    const double bend = std::pow(to / from, 1.0 / (length * rate));
    for (long n = 0; n < count; ++n)
    {
        const double t = static_cast<double>(n) / rate;
        const double env = Ramp(t, 0.003) * Tail(t, length, 0.01) * std::exp(-t / decay);
        out.Add(first + n, amplitude * env * std::sin(phase));
        // The phase is summed up because the frequency keeps changing; computing it as frequency
        // times t would bend the pitch wrongly.
        phase += kTwoPi * f / rate;
        f *= bend;
    }
}

void AddPad(Buffer& out, double start, double length, double frequency, double amplitude, Rng& rng)
{
    const int rate = out.SampleRate();
    // Short chords swell for a third of their length, so they still reach full level.
    const double swell = std::min(0.5, length / 3);
    const double release = 0.7;
    // The release comes after `length`, so a chord fades out beneath the swell of the next one. A
    // 2 s bar sounds for 2.7 s.
    const double total = length + release;
    const long first = out.IndexOf(start);
    const long count = static_cast<long>(total * rate);
    static constexpr double kDetuneCents[] = {-6.0, 0.0, 6.0};
    static constexpr double kHarmonics[][2] = {{1.0, 1.0}, {2.0, 0.22}, {3.0, 0.07}};
    std::vector<double> envelope(static_cast<size_t>(count));
    for (long n = 0; n < count; ++n)
    {
        const double t = static_cast<double>(n) / rate;
        // Divided by 3 to share the level among the three detuned copies. The envelope is computed
        // once and reused by all nine oscillators.
        envelope[static_cast<size_t>(n)] = amplitude / 3 * Ramp(t, swell) * Ramp(total - t, release);
    }
    for (double cents : kDetuneCents)
        for (const auto& h : kHarmonics)
        {
            // Cents become a ratio: 6 cents is about 1.0035, or 441.5 Hz for a 440 Hz tone. The
            // random start phase keeps the copies from starting in step, and each pad takes nine
            // draws from rng.
            Oscillator osc(frequency * h[0] * std::pow(2.0, cents / 1200.0), rng.Uniform() * kTwoPi, rate);
            for (long n = 0; n < count; ++n)
                out.Add(first + n, h[1] * envelope[static_cast<size_t>(n)] * osc.Next());
        }
}

void AddBass(Buffer& out, double start, double length, double frequency, double amplitude)
{
    AddTone(out, start, frequency, amplitude,
            {{{1.0, 1.0, 0.6}, {2.0, 0.35, 0.3}, {3.0, 0.12, 0.15}}, 0.006, length});
}

void AddNoise(Buffer& out, double start, double length, double amplitude, double brightness, double rise,
              double attack, Rng& rng)
{
    const int rate = out.SampleRate();
    const long first = out.IndexOf(start);
    const long count = static_cast<long>(length * rate);
    double low = 0;
    double rumble = 0;
    const double rumbleCoefficient = LowPassCoefficient(150.0, rate);
    for (long n = 0; n < count; ++n)
    {
        const double t = static_cast<double>(n) / rate;
        // The corner runs from 200 to 8200 Hz; a brightness of 0.85 without rise gives 7000 Hz.
        const double corner = 200.0 + 8000.0 * std::clamp(brightness + rise * t / length, 0.0, 1.0);
        low += LowPassCoefficient(corner, rate) * (rng.Signed() - low);
        // Follows the content below about 150 Hz, which is subtracted at the output, so the burst
        // is left as a band without low rumble.
        rumble += rumbleCoefficient * (low - rumble);
        // The decay starts only once the attack is over, with a time constant of a quarter of the
        // length.
        const double env =
            Ramp(t, attack) * Tail(t, length, 0.02) * std::exp(-std::max(0.0, t - attack) / (length / 4));
        out.Add(first + n, amplitude * env * (low - rumble));
    }
}

void AddKick(Buffer& out, double start, double amplitude)
{
    const int rate = out.SampleRate();
    const long first = out.IndexOf(start);
    const double length = 0.35;
    const long count = static_cast<long>(length * rate);
    double phase = 0;
    for (long n = 0; n < count; ++n)
    {
        const double t = static_cast<double>(n) / rate;
        // The pitch drops from 110 Hz towards 45 Hz and is near 69 Hz after 40 ms, which gives the
        // thump.
        const double f = 45.0 + 65.0 * std::exp(-t / 0.04);
        const double env = Ramp(t, 0.002) * Tail(t, length, 0.03) * std::exp(-t / 0.12);
        out.Add(first + n, amplitude * env * std::sin(phase));
        phase += kTwoPi * f / rate;
    }
}

void ApplyEcho(Buffer& buffer, double delaySeconds, double feedback, double mix, bool wraps)
{
    DelayLine line(static_cast<size_t>(delaySeconds * buffer.SampleRate()));
    const double damping = LowPassCoefficient(2500.0, buffer.SampleRate());
    double dark = 0;
    RunPasses(buffer, wraps,
              [&](double dry)
              {
                  // The low-pass sits inside the feedback loop, so each repeat is duller than the
                  // one before. Feedback must stay below 1 for the repeats to die away.
                  dark += damping * (line.Read() - dark);
                  line.Write(dry + feedback * dark);
                  return dry + mix * dark;
              });
}

// Four damped comb filters in parallel build the tail, and two all-pass filters in series blur its
// separate echoes. `size` stretches only the combs.
void ApplyRoom(Buffer& buffer, double size, double mix, bool wraps)
{
    const int rate = buffer.SampleRate();
    static constexpr double kCombMs[] = {29.7, 37.1, 41.1, 43.7};
    static constexpr double kAllPassMs[] = {5.0, 1.7};
    std::vector<DelayLine> combs;
    // One filter state per comb; this count and the division by 4 below must match kCombMs.
    std::vector<double> combLow(4, 0.0);
    for (double ms : kCombMs)
        combs.emplace_back(static_cast<size_t>(ms * size * rate / 1000.0));
    std::vector<DelayLine> allPasses;
    for (double ms : kAllPassMs)
        allPasses.emplace_back(static_cast<size_t>(ms * rate / 1000.0));
    const double damping = LowPassCoefficient(3500.0, rate);
    RunPasses(buffer, wraps,
              [&](double dry)
              {
                  double wet = 0;
                  for (size_t i = 0; i < combs.size(); ++i)
                  {
                      const double delayed = combs[i].Read();
                      combLow[i] += damping * (delayed - combLow[i]);
                      // The gain of 0.8 is below 1, so the tail decays; the filtered value makes
                      // its treble fade first.
                      combs[i].Write(dry + 0.8 * combLow[i]);
                      wet += delayed;
                  }
                  wet /= 4;
                  for (DelayLine& ap : allPasses)
                  {
                      const double delayed = ap.Read();
                      const double v = wet + 0.5 * delayed;
                      ap.Write(v);
                      wet = delayed - 0.5 * v;
                  }
                  return dry + mix * wet;
              });
}

void FadeEdges(Buffer& buffer, double fadeIn, double fadeOut)
{
    std::vector<double>& data = buffer.Samples();
    const double length = buffer.Seconds();
    for (size_t i = 0; i < data.size(); ++i)
    {
        const double t = static_cast<double>(i) / buffer.SampleRate();
        // The fades multiply, so a buffer shorter than both together never reaches full level.
        data[i] *= Ramp(t, fadeIn) * Ramp(length - t, fadeOut);
    }
}
