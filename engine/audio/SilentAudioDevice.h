#pragma once
// An output that plays nothing but keeps the same books as a real mixer: channels, the music
// stream, voices ending when their clip's length has passed on the clock. It records what
// would have been heard so that tests and headless runs can check it.
#include "engine/audio/AudioDevice.h"

#include <memory>
#include <string>
#include <vector>

class Clock;

struct SilentAudioRecord
{
    enum class Kind
    {
        Play,
        Stop,
    };
    Kind kind = Kind::Play;
    std::string clip;
    int channel = 0; // SilentAudioDevice::kMusicStream for music
    float volume = 0;
    bool loop = false;
    double time = 0; // the clock's monotonic seconds
};

struct SilentVoice
{
    AudioVoice voice = kNoVoice;
    std::string clip;
    int channel = 0;
    float volume = 0;
    bool loop = false;
};

class SilentAudioDevice final : public AudioDevice
{
public:
    static constexpr int kMusicStream = -1;
    static constexpr int kInitialChannels = 16;

    // The clock must outlive the device.
    explicit SilentAudioDevice(const Clock& clock);
    // On the system clock.
    SilentAudioDevice();
    ~SilentAudioDevice() override;

    std::string_view Name() const override { return "silent"; }
    AudioVoice Play(const std::shared_ptr<const AudioClip>& clip, float volume, bool loop,
                    AudioOutput output) override;
    void Stop(AudioVoice voice) override;
    bool IsPlaying(AudioVoice voice) const override;
    void SetVolume(AudioVoice voice, float volume) override;
    void SetPaused(bool paused) override;

    // A long headless run plays sounds without end, so the history keeps only the latest records.
    static constexpr size_t kHistoryKept = 4096;

    // Every start and every explicit stop, in order: at least the last kHistoryKept of them.
    const std::vector<SilentAudioRecord>& History() const { return history_; }
    void ClearHistory() { history_.clear(); }
    // What would be sounding now: effect channels in channel order, then the music stream.
    std::vector<SilentVoice> Playing() const;
    // Channels grow like the mixer's: doubled when every one is busy.
    int ChannelCount() const { return channelCount_; }
    // Also writes each record to the log (information level), for runs checked by their log.
    void SetEchoToLog(bool echo) { echo_ = echo; }

private:
    struct Voice
    {
        AudioVoice id;
        std::shared_ptr<const AudioClip> clip;
        int channel;
        float volume;
        bool loop;
        double start; // on the device's own time, which stands still while paused
    };

    double Now() const;
    bool Sounding(const Voice& v) const;
    const Voice* Find(AudioVoice voice) const;
    Voice* Find(AudioVoice voice);
    void DropFinished();
    int FreeChannel();
    void Record(SilentAudioRecord::Kind kind, const Voice& v);

    std::unique_ptr<Clock> ownClock_; // only when built on the system clock
    const Clock& clock_;
    std::vector<Voice> voices_;
    std::vector<SilentAudioRecord> history_;
    int channelCount_ = kInitialChannels;
    bool paused_ = false;
    double pausedAt_ = 0;
    double pausedTotal_ = 0;
    bool echo_ = false;
};
