#pragma once
// 16-bit PCM mono WAV encoding.
#include <cstdint>
#include <vector>

// Rounds to 16-bit samples; anything beyond full scale is clamped (the sounds stay below it).
std::vector<int16_t> ToPcm16(const std::vector<double>& samples);
std::vector<uint8_t> EncodeWav(const std::vector<int16_t>& samples, int sampleRate);
