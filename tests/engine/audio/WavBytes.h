#pragma once
// Small WAV files written out byte by byte, so each test shows exactly what it feeds the loader.
#include <cstdint>
#include <string>
#include <vector>

struct WavLayout
{
    uint16_t format = 1;
    uint16_t channels = 1;
    uint32_t rate = 8000;
    uint16_t bits = 16;
    uint32_t frames = 800;
    // Extra chunk placed before "data" (id and payload), as editors add "LIST" chunks.
    std::string extraId;
    std::vector<uint8_t> extraBody;
};

inline void PutU16(std::vector<uint8_t>& b, uint32_t v)
{
    b.push_back(static_cast<uint8_t>(v));
    b.push_back(static_cast<uint8_t>(v >> 8));
}

inline void PutU32(std::vector<uint8_t>& b, uint32_t v)
{
    PutU16(b, v & 0xFFFF);
    PutU16(b, v >> 16);
}

inline void PutId(std::vector<uint8_t>& b, const std::string& id)
{
    b.insert(b.end(), id.begin(), id.end());
}

inline std::vector<uint8_t> MakeWav(const WavLayout& s)
{
    const uint32_t block = s.channels * s.bits / 8u;
    std::vector<uint8_t> b;
    PutId(b, "RIFF");
    PutU32(b, 0); // the loader does not rely on the RIFF size
    PutId(b, "WAVE");
    PutId(b, "fmt ");
    PutU32(b, 16);
    PutU16(b, s.format);
    PutU16(b, s.channels);
    PutU32(b, s.rate);
    PutU32(b, s.rate * block);
    PutU16(b, block);
    PutU16(b, s.bits);
    if (!s.extraId.empty())
    {
        PutId(b, s.extraId);
        PutU32(b, static_cast<uint32_t>(s.extraBody.size()));
        b.insert(b.end(), s.extraBody.begin(), s.extraBody.end());
        if (s.extraBody.size() % 2)
            b.push_back(0);
    }
    PutId(b, "data");
    PutU32(b, s.frames * block);
    b.resize(b.size() + s.frames * block, 0);
    return b;
}
