/*
 * Converts rendered samples to 16-bit integers and wraps them in a 44-byte RIFF header. Numbers
 * are written byte by byte, lowest first, as WAV requires, so the output does not depend on the
 * machine's byte order.
 */
#include "Wav.h"

#include <algorithm>
#include <cmath>
#include <string_view>

namespace
{
void PutText(std::vector<uint8_t>& out, std::string_view text)
{
    out.insert(out.end(), text.begin(), text.end());
}

void PutU32(std::vector<uint8_t>& out, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

void PutU16(std::vector<uint8_t>& out, uint16_t v)
{
    out.push_back(static_cast<uint8_t>(v));
    out.push_back(static_cast<uint8_t>(v >> 8));
}
} // namespace

std::vector<int16_t> ToPcm16(const std::vector<double>& samples)
{
    std::vector<int16_t> pcm;
    pcm.reserve(samples.size());
    // Full scale maps to 32767 on both sides, so 1.5 becomes 32767 and -1.5 becomes -32767.
    for (double v : samples)
        pcm.push_back(static_cast<int16_t>(std::clamp(std::lround(v * 32767.0), -32767L, 32767L)));
    return pcm;
}

std::vector<uint8_t> EncodeWav(const std::vector<int16_t>& samples, int sampleRate)
{
    const uint32_t dataBytes = static_cast<uint32_t>(samples.size() * 2);
    std::vector<uint8_t> out;
    out.reserve(44 + dataBytes);
    PutText(out, "RIFF");
    // The RIFF size leaves out its own first 8 bytes: 44 - 8 = 36, plus the data.
    PutU32(out, 36 + dataBytes);
    PutText(out, "WAVE");
    PutText(out, "fmt ");
    PutU32(out, 16);
    PutU16(out, 1); // PCM
    PutU16(out, 1); // mono
    PutU32(out, static_cast<uint32_t>(sampleRate));
    // Bytes per second, then bytes per frame and bits per sample; all three follow from mono
    // 16-bit audio.
    PutU32(out, static_cast<uint32_t>(sampleRate) * 2);
    PutU16(out, 2);
    PutU16(out, 16);
    PutText(out, "data");
    PutU32(out, dataBytes);
    for (int16_t s : samples)
        PutU16(out, static_cast<uint16_t>(s));
    return out;
}
