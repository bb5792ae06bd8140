#pragma once
// The SDL2_mixer output: one mixer channel per effect voice (more are allocated when all are
// busy) and the mixer's music stream for music.
#include "engine/audio/AudioDevice.h"

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

class Clock;
struct Mix_Chunk;
struct _Mix_Music;

class SdlAudioDevice final : public AudioDevice
{
public:
    static constexpr int kInitialChannels = 16;

    // Opens SDL's audio output; nullptr, with the reason in `error`, when it cannot.
    static std::unique_ptr<SdlAudioDevice> Open(std::string* error = nullptr);
    ~SdlAudioDevice() override;
    SdlAudioDevice(const SdlAudioDevice&) = delete;
    SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

    std::string_view Name() const override { return "sdl"; }
    // The SDL audio driver in use ("pulseaudio", "alsa", "dummy", ...).
    const std::string& Driver() const { return driver_; }

    AudioVoice Play(const std::shared_ptr<const AudioClip>& clip, float volume, bool loop,
                    AudioOutput output) override;
    void Stop(AudioVoice voice) override;
    bool IsPlaying(AudioVoice voice) const override;
    void SetVolume(AudioVoice voice, float volume) override;
    void SetPaused(bool paused) override;

private:
    struct Slot
    {
        AudioVoice voice = kNoVoice;
        std::shared_ptr<const AudioClip> clip; // kept alive while its channel may sound
    };
    struct CachedChunk
    {
        std::weak_ptr<const AudioClip> clip;
        Mix_Chunk* chunk = nullptr;
    };

    explicit SdlAudioDevice(std::string driver);
    Mix_Chunk* ChunkFor(const std::shared_ptr<const AudioClip>& clip);
    int FreeChannel();
    int ChannelOf(AudioVoice voice) const;
    AudioVoice PlayEffect(const std::shared_ptr<const AudioClip>& clip, float volume, bool loop);
    AudioVoice PlayMusic(const std::shared_ptr<const AudioClip>& clip, float volume, bool loop);
    void ReleaseMusic();

    std::string driver_;
    std::vector<Slot> slots_;
    std::unordered_map<const AudioClip*, CachedChunk> chunks_;
    _Mix_Music* music_ = nullptr;
    std::shared_ptr<const AudioClip> musicClip_; // the stream reads the clip's bytes while it plays
    AudioVoice musicVoice_ = kNoVoice;
    bool paused_ = false;
};

// The output a windowed run should use: SDL's when a real device opens, otherwise (no device,
// or SDL's "dummy" driver) a silent device on `clock`, which must outlive it.
std::unique_ptr<AudioDevice> OpenAudioOutput(const Clock& clock);
