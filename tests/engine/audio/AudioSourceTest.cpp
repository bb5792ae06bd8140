/*
 * Drives AudioSource components against a silent device that only records what it is told to play.
 * Each source passes its calls to the device installed in Audio, and the tests read the result
 * back from the device's History and Playing lists. Time comes from the fixture's manual clock, so
 * a voice ends when the clock is advanced past its clip's length, without real waiting. Expected
 * times are therefore sums of the Advance calls.
 */
#include "engine/audio/AudioSource.h"
#include "WavBytes.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/SilentAudioDevice.h"
#include "engine/core/Application.h"
#include "support/EngineFixture.h"

using Kind = SilentAudioRecord::Kind;

namespace
{
// Makes a silent mono clip of the given length. The frame count is seconds times the default rate
// of 8000, so 0.5 gives 4000 frames; a fraction of a frame is cut off.
std::shared_ptr<const AudioClip> Clip(const std::string& name, double seconds)
{
    WavLayout layout;
    layout.frames = static_cast<uint32_t>(seconds * layout.rate);
    return AudioClip::FromBytes(name, MakeWav(layout), name + ".wav");
}

class AudioSourceTest : public EngineFixture
{
protected:
    AudioSourceTest()
    {
        auto owned = std::make_unique<SilentAudioDevice>(clock);
        // Audio takes ownership on the next line, so the plain pointer is taken first. It stays
        // usable until the destructor below removes the device.
        device = owned.get();
        Audio::SetDevice(std::move(owned));
    }
    // Runs before the base class is torn down, so the device goes while the clock it was built
    // with still exists.
    ~AudioSourceTest() override { Audio::SetDevice(nullptr); }

    // The node owns the returned component, so the pointer dies with the node.
    AudioSource* Source(const std::string& name, std::shared_ptr<const AudioClip> clip)
    {
        auto* source = engine.GetScene().CreateNode(name)->AddComponent<AudioSource>();
        source->SetClip(std::move(clip));
        return source;
    }

    SilentAudioDevice* device = nullptr;
    std::shared_ptr<const AudioClip> note = Clip("note3", 0.5);
    std::shared_ptr<const AudioClip> music = Clip("background_map", 2.0);
};
} // namespace

TEST_F(AudioSourceTest, PlayRecordsTheClipAndEndsWhenItsLengthHasPassed)
{
    // Starting away from zero shows that the record carries the clock's time and not a default.
    clock.Advance(3.0);
    AudioSource* source = Source("sound_0", note);
    source->SetVolume(0.8f);
    source->Play();

    ASSERT_EQ(device->History().size(), 1u);
    const SilentAudioRecord& r = device->History()[0];
    EXPECT_EQ(r.kind, Kind::Play);
    EXPECT_EQ(r.clip, "note3");
    EXPECT_EQ(r.channel, 0);
    EXPECT_FLOAT_EQ(r.volume, 0.8f);
    EXPECT_FALSE(r.loop);
    EXPECT_DOUBLE_EQ(r.time, 3.0);

    // 0.49 seconds falls just short of the 0.5-second clip; the next step makes it 0.51.
    clock.Advance(0.49);
    EXPECT_TRUE(source->IsPlaying());
    clock.Advance(0.02);
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_TRUE(device->Playing().empty());
}

TEST_F(AudioSourceTest, LoopPlaysUntilStoppedAndPlayRestarts)
{
    AudioSource* source = Source("bgm", note);
    source->SetLoop(true);
    source->Play();
    // Twenty times the clip's length, so only looping can keep it sounding.
    clock.Advance(10.0);
    EXPECT_TRUE(source->IsPlaying());

    source->Play(); // restarts: the old voice stops, one voice sounds
    ASSERT_EQ(device->Playing().size(), 1u);
    source->Stop();
    EXPECT_FALSE(source->IsPlaying());

    std::vector<Kind> kinds;
    for (const auto& r : device->History())
        kinds.push_back(r.kind);
    // The Stop between the two Plays comes from the restart, which ends the old voice before it
    // starts the new one.
    EXPECT_EQ(kinds, (std::vector<Kind>{Kind::Play, Kind::Stop, Kind::Play, Kind::Stop}));
    EXPECT_TRUE(device->History()[0].loop);
}

TEST_F(AudioSourceTest, OneShotsOverlapOnTheirOwnChannelsAndFollowVolumeAndMute)
{
    AudioSource* source = Source("sfx", music);
    source->SetVolume(0.5f);
    source->Play();
    source->PlayOneShot(note, 0.5f);
    source->PlayOneShot(note);

    auto playing = device->Playing();
    ASSERT_EQ(playing.size(), 3u);
    EXPECT_EQ(playing[0].channel, 0);
    EXPECT_EQ(playing[1].channel, 1);
    EXPECT_EQ(playing[2].channel, 2);
    // A one-shot sounds at its own scale times the source's volume: 0.5 * 0.5 = 0.25.
    EXPECT_FLOAT_EQ(playing[1].volume, 0.25f);

    // Mute and volume changes must reach voices that are already sounding, not just later ones.
    source->SetMute(true);
    for (const auto& v : device->Playing())
        EXPECT_FLOAT_EQ(v.volume, 0.0f) << v.channel;
    source->SetMute(false);
    source->SetVolume(4.0f); // clamped
    EXPECT_FLOAT_EQ(source->Volume(), 1.0f);
    // The one-shot's scale of 0.5 is kept apart from the source's volume, so raising the latter to
    // 1 gives 0.5 again.
    EXPECT_FLOAT_EQ(device->Playing()[1].volume, 0.5f);

    // The one-shots outlive the shorter main clip's neighbours but end on their own.
    clock.Advance(0.6);
    ASSERT_EQ(device->Playing().size(), 1u);
    EXPECT_EQ(device->Playing()[0].clip, "background_map");
    // Now 2.1 seconds in, past the 2-second main clip.
    clock.Advance(1.5);
    EXPECT_FALSE(source->IsPlaying());

    source->PlayOneShot(note);
    EXPECT_TRUE(source->IsPlaying()) << "a one-shot alone keeps the source playing";
    source->Stop();
    EXPECT_TRUE(device->Playing().empty());
}

TEST_F(AudioSourceTest, InactiveOrDisabledSourcesDoNotPlayAndDeactivatingStops)
{
    AudioSource* source = Source("sound_1", note);
    source->GetNode()->SetActive(false);
    source->Play();
    // A refused Play leaves no record at all, only the log message checked next.
    EXPECT_TRUE(device->History().empty());
    EXPECT_TRUE(Logged("Can not play a disabled audio source ('sound_1')"));

    source->GetNode()->SetActive(true);
    // Looping rules out the clip's own end as the reason for the silence.
    source->SetLoop(true);
    source->Play();
    source->GetNode()->SetActive(false);
    EXPECT_TRUE(device->Playing().empty());

    source->GetNode()->SetActive(true);
    source->SetEnabled(false);
    // The node is active here, so this covers the component's own enabled flag, and for one-shots
    // as well.
    source->PlayOneShot(note);
    EXPECT_TRUE(device->Playing().empty());

    AudioSource* other = Source("sound_2", note);
    other->SetLoop(true);
    other->Play();
    // No frame runs afterwards, so the voice has to stop during the destroy itself.
    DestroyImmediate(other->GetNode());
    EXPECT_TRUE(device->Playing().empty());
}

TEST_F(AudioSourceTest, MusicSourcesShareTheOneStream)
{
    AudioSource* first = Source("[_BGM]", music);
    first->SetMusic(true);
    first->SetLoop(true);
    first->Play();
    AudioSource* effect = Source("sound_0", note);
    effect->Play();
    AudioSource* second = Source("other", note);
    second->SetMusic(true);
    second->Play();

    // Starting the second music source takes the stream from the first, even though that one
    // loops. The effect uses an ordinary channel and is left alone.
    EXPECT_FALSE(first->IsPlaying());
    EXPECT_TRUE(second->IsPlaying());
    EXPECT_TRUE(effect->IsPlaying());
    const auto playing = device->Playing();
    ASSERT_EQ(playing.size(), 2u);
    EXPECT_EQ(playing[0].clip, "note3");
    // Both remaining voices play the same clip, so the channel is what tells the music from the
    // effect.
    EXPECT_EQ(playing[1].channel, SilentAudioDevice::kMusicStream);
    EXPECT_EQ(playing[1].clip, "note3");
}

TEST_F(AudioSourceTest, ChannelsGrowWhenAllAreBusyAndAreReusedAfterwards)
{
    std::vector<AudioSource*> sources;
    // The bound is inclusive, so one more source plays than there are channels. The clock stands
    // still meanwhile, which keeps all the earlier voices busy.
    for (int i = 0; i <= SilentAudioDevice::kInitialChannels; ++i)
    {
        sources.push_back(Source("sound_" + std::to_string(i), note));
        sources.back()->Play();
    }
    EXPECT_EQ(device->ChannelCount(), 2 * SilentAudioDevice::kInitialChannels);
    // Channels count from zero, so the first one added by doubling has the index kInitialChannels.
    EXPECT_EQ(device->History().back().channel, SilentAudioDevice::kInitialChannels);
    for (AudioSource* s : sources)
        EXPECT_TRUE(s->IsPlaying());

    clock.Advance(1.0);
    // All the half-second clips are over, so the lowest free channel is taken again and the pool
    // need not grow.
    sources[5]->Play();
    EXPECT_EQ(device->History().back().channel, 0);
}

TEST_F(AudioSourceTest, BackgroundHoldsVoicesWithoutLosingTheirTime)
{
    AudioSource* source = Source("sound_0", note);
    source->Play();
    clock.Advance(0.3);
    Application::OnApplicationPause()(true); // the app goes to the background
    clock.Advance(60.0);
    EXPECT_TRUE(source->IsPlaying()) << "a held voice is not handed back to a pool";
    Application::OnApplicationPause()(false);
    // The 60 seconds in the background do not count: 0.3 + 0.19 = 0.49 is still inside the clip,
    // and the last step brings it to 0.51.
    clock.Advance(0.19);
    EXPECT_TRUE(source->IsPlaying());
    clock.Advance(0.02);
    EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioSourceTest, CloneCopiesSettingsButNotPlayback)
{
    AudioSource* source = Source("template", note);
    source->SetVolume(0.3f);
    source->SetLoop(true);
    source->SetMusic(true);
    // Playing before the copy is made lets the checks show that the clone starts silent and does
    // not take the music stream from its original.
    source->Play();
    Node* copy = Instantiate(*source->GetNode(), engine.GetScene());
    auto* cloned = copy->GetComponent<AudioSource>();
    ASSERT_NE(cloned, nullptr);
    EXPECT_EQ(cloned->Clip(), note);
    EXPECT_FLOAT_EQ(cloned->Volume(), 0.3f);
    EXPECT_TRUE(cloned->Loop());
    EXPECT_TRUE(cloned->Music());
    EXPECT_FALSE(cloned->IsPlaying());
    EXPECT_TRUE(source->IsPlaying());
}

TEST(Audio, FallsBackToASilentDeviceWhenNoneIsInstalled)
{
    // Clears whatever device is installed, as the setting is global. The call at the end does the
    // same for the tests that follow.
    Audio::SetDevice(nullptr);
    EXPECT_EQ(Audio::DeviceOrNull(), nullptr);
    EXPECT_EQ(Audio::Device().Name(), "silent");
    Audio::SetDevice(nullptr);
}

TEST_F(AudioSourceTest, HistoryOfALongRunKeepsTheLatestRecordsOnly)
{
    const size_t plays = 3 * SilentAudioDevice::kHistoryKept;
    for (size_t i = 0; i < plays; ++i)
    {
        // Each step outlasts the half-second note, so voices do not pile up while the history
        // grows.
        clock.Advance(1.0);
        device->Play(note, 1.0f, false, AudioOutput::Effect);
    }
    ASSERT_GE(device->History().size(), SilentAudioDevice::kHistoryKept);
    // With three times kHistoryKept plays, this bound proves that at least a third of the records
    // were dropped, while the check above keeps too many from going.
    EXPECT_LE(device->History().size(), 2 * SilentAudioDevice::kHistoryKept);
    EXPECT_DOUBLE_EQ(device->History().back().time, clock.MonotonicSeconds());
}
