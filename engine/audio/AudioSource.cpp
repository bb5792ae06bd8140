/*
 * Plays one main voice, which each Play replaces, beside a list of one-shots that may overlap.
 * Volume and mute changes reach everything still sounding through ApplyVolume. The source learns
 * that a sound has ended only by asking the device, so finished one-shots stay listed until the
 * next one-shot, volume change or Stop clears them.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"

#include <algorithm>

// Copies the settings but not the voices: a copy that shared them would stop the original's sounds
// in its destructor.
AudioSource::AudioSource(const AudioSource& other)
    : ComponentOf<AudioSource>(other), clip_(other.clip_), volume_(other.volume_), loop_(other.loop_),
      mute_(other.mute_), music_(other.music_)
{
}

AudioSource::~AudioSource()
{
    // A node freed outside any scene gets no OnDisable; its sounds must still end. The output
    // may already be closed at shutdown, so it is not recreated here.
    if (AudioDevice* device = Audio::DeviceOrNull())
    {
        device->Stop(voice_);
        for (const OneShot& shot : oneShots_)
            device->Stop(shot.voice);
    }
}

void AudioSource::SetClip(std::shared_ptr<const AudioClip> clip)
{
    if (clip == clip_)
        return;
    // The test also keeps a source that has not played from installing a silent device through
    // Audio::Device().
    if (voice_ != kNoVoice)
        Audio::Device().Stop(voice_);
    voice_ = kNoVoice;
    clip_ = std::move(clip);
}

void AudioSource::SetVolume(float volume)
{
    volume_ = std::clamp(volume, 0.0f, 1.0f);
    ApplyVolume();
}

void AudioSource::SetMute(bool mute)
{
    // Muting stops no voice; only the levels are sent again, so sounds keep their position.
    mute_ = mute;
    ApplyVolume();
}

bool AudioSource::CanPlay() const
{
    if (IsActiveAndEnabled())
        return true;
    Log::Warning("Can not play a disabled audio source ('{0}')", GetNode() ? GetNode()->Name() : "");
    return false;
}

void AudioSource::Play()
{
    if (!clip_ || !CanPlay())
        return;
    AudioDevice& device = Audio::Device();
    // Stopping the old voice makes a repeated Play restart the clip instead of layering it.
    device.Stop(voice_);
    voice_ = device.Play(clip_, Effective(1.0f), loop_, music_ ? AudioOutput::Music : AudioOutput::Effect);
}

void AudioSource::Stop()
{
    AudioDevice& device = Audio::Device();
    device.Stop(voice_);
    voice_ = kNoVoice;
    for (const OneShot& shot : oneShots_)
        device.Stop(shot.voice);
    oneShots_.clear();
}

bool AudioSource::IsPlaying() const
{
    const AudioDevice& device = Audio::Device();
    if (device.IsPlaying(voice_))
        return true;
    return std::any_of(oneShots_.begin(), oneShots_.end(),
                       [&device](const OneShot& shot) { return device.IsPlaying(shot.voice); });
}

void AudioSource::PlayOneShot(std::shared_ptr<const AudioClip> clip, float volumeScale)
{
    if (!clip || !CanPlay())
        return;
    DropFinishedOneShots();
    // A negative scale becomes 0, but one above 1 is stored as given. Only the level sent to the
    // device is capped at 1, so later volume changes work from the full scale.
    const float scale = std::max(0.0f, volumeScale);
    const AudioVoice voice =
        Audio::Device().Play(clip, std::min(1.0f, Effective(scale)), false, AudioOutput::Effect);
    if (voice != kNoVoice)
        oneShots_.push_back({voice, scale});
}

void AudioSource::OnDisable()
{
    Stop();
}

void AudioSource::ApplyVolume()
{
    AudioDevice& device = Audio::Device();
    device.SetVolume(voice_, Effective(1.0f));
    // Pruning first means the loop sends levels only to one-shots the device still reports as
    // playing.
    DropFinishedOneShots();
    for (const OneShot& shot : oneShots_)
        device.SetVolume(shot.voice, std::min(1.0f, Effective(shot.scale)));
}

void AudioSource::DropFinishedOneShots()
{
    const AudioDevice& device = Audio::Device();
    // Voices held by SetPaused still count as playing, so one-shots survive a stay in the
    // background.
    std::erase_if(oneShots_, [&device](const OneShot& shot) { return !device.IsPlaying(shot.voice); });
}
