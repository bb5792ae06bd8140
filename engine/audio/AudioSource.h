#pragma once
// A component that plays clips through the installed audio output: one clip of its own
// (Play / Stop, optionally looping) plus any number of overlapping one-shots.
#include "engine/audio/AudioDevice.h"
#include "engine/core/Component.h"

#include <memory>
#include <vector>

class AudioClip;

class AudioSource final : public ComponentOf<AudioSource>
{
public:
    AudioSource() = default;
    // A copy takes the settings, never what the original is playing.
    AudioSource(const AudioSource& other);
    ~AudioSource() override;

    const std::shared_ptr<const AudioClip>& Clip() const { return clip_; }
    // A new clip stops the current one.
    void SetClip(std::shared_ptr<const AudioClip> clip);
    float Volume() const { return volume_; }
    // Clamped to 0..1; reaches what is playing at once, so fades can drive it every frame.
    void SetVolume(float volume);
    bool Loop() const { return loop_; }
    // Read by the next Play.
    void SetLoop(bool loop) { loop_ = loop; }
    bool Mute() const { return mute_; }
    // A muted source keeps playing at volume 0.
    void SetMute(bool mute);
    bool Music() const { return music_; }
    // Music sources play on the output's single music stream rather than an effect channel;
    // read by the next Play.
    void SetMusic(bool music) { music_ = music; }

    // Starts the clip from its beginning (restarting it when it already plays). A source that is
    // disabled or whose node is inactive does not play.
    void Play();
    // Stops the clip and every one-shot.
    void Stop();
    // Whether the clip or any one-shot is still sounding.
    bool IsPlaying() const;
    // Plays `clip` once on an effect channel at Volume() × volumeScale, beside whatever else
    // this source plays.
    void PlayOneShot(std::shared_ptr<const AudioClip> clip, float volumeScale = 1.0f);

    void OnDisable() override;
    bool WantsUpdate() const override { return false; }

private:
    struct OneShot
    {
        AudioVoice voice;
        float scale;
    };

    bool CanPlay() const;
    float Effective(float scale) const { return mute_ ? 0.0f : volume_ * scale; }
    void ApplyVolume();
    void DropFinishedOneShots();

    std::shared_ptr<const AudioClip> clip_;
    float volume_ = 1.0f;
    bool loop_ = false;
    bool mute_ = false;
    bool music_ = false;
    AudioVoice voice_ = kNoVoice;
    std::vector<OneShot> oneShots_;
};
