#pragma once
// A sound read from a WAV file: its facts and the file bytes, which the audio device decodes
// into its own format on first play. Clips are shared: sources and the device hold them while
// they sound.
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

class AudioClipError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

class AudioClip
{
public:
    // Reads a WAV file; a path without an extension gets ".wav", so "…/Sounds/button" works.
    // Throws AudioClipError naming the file when it is missing or malformed.
    static std::shared_ptr<AudioClip> Load(const std::string& path);
    // Parses WAV bytes already in memory; `source` names them in error messages.
    static std::shared_ptr<AudioClip> FromBytes(std::string name, std::vector<uint8_t> bytes,
                                                const std::string& source);
    // A clip of the resource folder by name ("Sounds/button"). Nothing when there is no such
    // resource; a malformed one is logged as an error and also gives nothing, so a bad sound
    // file is never fatal to the game.
    static std::shared_ptr<AudioClip> LoadResource(std::string_view name);
    // Every clip directly inside a resource folder ("Sounds" or "Sounds/"), in name order.
    static std::vector<std::shared_ptr<AudioClip>> LoadResourceFolder(std::string_view folder);

    const std::string& Name() const { return name_; }
    int Channels() const { return channels_; }
    int Frequency() const { return frequency_; }
    int BitsPerSample() const { return bitsPerSample_; }
    // Sample frames (one sample per channel each).
    int64_t Samples() const { return samples_; }
    double Length() const { return frequency_ > 0 ? static_cast<double>(samples_) / frequency_ : 0.0; }
    const std::vector<uint8_t>& Bytes() const { return bytes_; }

private:
    AudioClip() = default;

    std::string name_;
    int channels_ = 0;
    int frequency_ = 0;
    int bitsPerSample_ = 0;
    int64_t samples_ = 0;
    std::vector<uint8_t> bytes_;
};
