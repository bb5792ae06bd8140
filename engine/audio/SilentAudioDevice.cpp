/*
 * Plays nothing but tracks what would sound, judging each voice by a clock. Play adds a voice
 * stamped with the device's own time, and Sounding treats it as live while it loops or its clip's
 * length has not yet passed since then. Queries merely skip finished voices, while Play and Stop
 * erase them first. Pausing freezes the device's time, so no voice can end meanwhile. Starts and
 * explicit stops go through Record; a voice that runs out leaves no entry.
 */
#include "engine/audio/SilentAudioDevice.h"

#include "engine/audio/AudioClip.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"

#include <algorithm>
#include <utility>

SilentAudioDevice::SilentAudioDevice(const Clock& clock) : clock_(clock) {}

// ownClock_ is declared before clock_, so it already exists when the reference binds to it.
// Swapping the two members would bind to a clock not yet made.
SilentAudioDevice::SilentAudioDevice() : ownClock_(std::make_unique<SystemClock>()), clock_(*ownClock_) {}

SilentAudioDevice::~SilentAudioDevice() = default;

double SilentAudioDevice::Now() const
{
    // Paused at 10 and resumed at 14, pausedTotal_ grows by 4, so a clock reading of 15 gives 11
    // here: one second after the pause began.
    return (paused_ ? pausedAt_ : clock_.MonotonicSeconds()) - pausedTotal_;
}

bool SilentAudioDevice::Sounding(const Voice& v) const
{
    return v.loop || Now() - v.start < v.clip->Length();
}

const SilentAudioDevice::Voice* SilentAudioDevice::Find(AudioVoice voice) const
{
    for (const Voice& v : voices_)
        if (v.id == voice && Sounding(v))
            return &v;
    return nullptr;
}

SilentAudioDevice::Voice* SilentAudioDevice::Find(AudioVoice voice)
{
    // as_const selects the const overload; without it this would call itself forever. Casting
    // const away is allowed because this object is not const here.
    return const_cast<Voice*>(std::as_const(*this).Find(voice));
}

void SilentAudioDevice::DropFinished()
{
    std::erase_if(voices_, [this](const Voice& v) { return !Sounding(v); });
}

int SilentAudioDevice::FreeChannel()
{
    // A voice still in the list occupies its channel even if it has finished, so Play calls
    // DropFinished first. With all 16 busy the count becomes 32 and channel 16 is returned.
    for (int channel = 0; channel < channelCount_; ++channel)
        if (std::none_of(voices_.begin(), voices_.end(),
                         [channel](const Voice& v) { return v.channel == channel; }))
            return channel;
    const int first = channelCount_;
    channelCount_ *= 2;
    return first;
}

AudioVoice SilentAudioDevice::Play(const std::shared_ptr<const AudioClip>& clip, float volume, bool loop,
                                   AudioOutput output)
{
    if (!clip)
        return kNoVoice;
    DropFinished();
    int channel = kMusicStream;
    if (output == AudioOutput::Music)
    {
        // The stream holds one track; the new one replaces it.
        for (const Voice& v : voices_)
            if (v.channel == kMusicStream)
                Record(SilentAudioRecord::Kind::Stop, v);
        std::erase_if(voices_, [](const Voice& v) { return v.channel == kMusicStream; });
    }
    else
        channel = FreeChannel();
    voices_.push_back({NewVoice(), clip, channel, std::clamp(volume, 0.0f, 1.0f), loop, Now()});
    Record(SilentAudioRecord::Kind::Play, voices_.back());
    return voices_.back().id;
}

void SilentAudioDevice::Stop(AudioVoice voice)
{
    // Finished voices go first, so stopping one that already ran out finds nothing and records no
    // Stop.
    DropFinished();
    auto it = std::find_if(voices_.begin(), voices_.end(), [voice](const Voice& v) { return v.id == voice; });
    if (it == voices_.end())
        return;
    Record(SilentAudioRecord::Kind::Stop, *it);
    voices_.erase(it);
}

bool SilentAudioDevice::IsPlaying(AudioVoice voice) const
{
    return Find(voice) != nullptr;
}

void SilentAudioDevice::SetVolume(AudioVoice voice, float volume)
{
    if (Voice* v = Find(voice))
        v->volume = std::clamp(volume, 0.0f, 1.0f);
}

void SilentAudioDevice::SetPaused(bool paused)
{
    // A repeated pause must not move pausedAt_, or the time already spent paused would count as
    // playing time.
    if (paused == paused_)
        return;
    const double now = clock_.MonotonicSeconds();
    if (paused)
        pausedAt_ = now;
    else
        pausedTotal_ += now - pausedAt_;
    paused_ = paused;
}

std::vector<SilentVoice> SilentAudioDevice::Playing() const
{
    std::vector<SilentVoice> out;
    for (const Voice& v : voices_)
        if (Sounding(v))
            out.push_back({v.id, v.clip->Name(), v.channel, v.volume, v.loop});
    std::sort(out.begin(), out.end(),
              [](const SilentVoice& a, const SilentVoice& b)
              {
                  // Unsigned order puts the music stream (-1) after every channel.
                  return static_cast<unsigned>(a.channel) < static_cast<unsigned>(b.channel);
              });
    return out;
}

void SilentAudioDevice::Record(SilentAudioRecord::Kind kind, const Voice& v)
{
    // Dropped a block at a time, so the cost per record stays constant.
    if (history_.size() >= 2 * kHistoryKept)
        history_.erase(history_.begin(), history_.begin() + kHistoryKept);
    // The time is the raw clock, pauses included, unlike a voice's start. The trim above runs at
    // 8192 records and leaves the newest 4096.
    history_.push_back({kind, v.clip->Name(), v.channel, v.volume, v.loop, clock_.MonotonicSeconds()});
    if (echo_)
        Log::Info("audio: {0} {1} on {2} volume {3:.2f}{4}",
                  kind == SilentAudioRecord::Kind::Play ? "play" : "stop", v.clip->Name(),
                  v.channel == kMusicStream ? std::string("music") : "channel " + std::to_string(v.channel),
                  v.volume, v.loop ? " loop" : "");
}
