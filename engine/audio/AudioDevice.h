#pragma once
// The sound output behind the audio sources: the SDL mixer on a real device, a silent recorder
// in tests and headless runs. Effects play on channels; music plays on its one stream.
#include <cstdint>
#include <memory>
#include <string_view>

class AudioClip;

// One playing of a clip. Ids are never reused, not even across devices, so a stale voice
// simply answers "not playing".
using AudioVoice = uint64_t;
inline constexpr AudioVoice kNoVoice = 0;

enum class AudioOutput
{
    Effect, // an effect channel; as many at once as asked for
    Music,  // the music stream; starting music replaces what was on it
};

class AudioDevice
{
public:
    virtual ~AudioDevice() = default;
    virtual std::string_view Name() const = 0;

    // Starts `clip` from its beginning; kNoVoice when it cannot be played. `volume` is 0..1.
    virtual AudioVoice Play(const std::shared_ptr<const AudioClip>& clip, float volume, bool loop,
                            AudioOutput output) = 0;
    virtual void Stop(AudioVoice voice) = 0;
    // True until the clip ends or is stopped; a voice held by SetPaused still counts as playing.
    virtual bool IsPlaying(AudioVoice voice) const = 0;
    virtual void SetVolume(AudioVoice voice, float volume) = 0;
    // Holds every voice while the app is in the background, and lets them go on afterwards.
    virtual void SetPaused(bool paused) = 0;

protected:
    static AudioVoice NewVoice();
};
