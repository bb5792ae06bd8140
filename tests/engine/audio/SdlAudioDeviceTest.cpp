/*
 * Opens SDL audio under two drivers chosen through environment variables, which must be set before
 * the device is opened. With the dummy driver, OpenAudioOutput has to hand back the silent device
 * and log why. With the disk driver, looping clips exercise real channels, the music stream,
 * pausing and stopping through voice handles.
 */
#include "engine/backend/sdl/SdlAudioDevice.h"
#include "WavBytes.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "support/ScratchDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

TEST(SdlAudioDevice, DummyDriverFallsBackToTheSilentRecorder)
{
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    ManualClock clock;
    std::string warning;
    // Keeps just the latest message, whatever its level, so the fallback's warning must be the
    // last thing logged.
    const Log::Sink previous = Log::SetSink([&warning](LogLevel, std::string_view text) { warning = text; });
    const auto output = OpenAudioOutput(clock);
    Log::SetSink(previous);
    EXPECT_EQ(output->Name(), "silent");
    EXPECT_NE(warning.find("dummy"), std::string::npos) << warning;
}

// SDL's disk driver runs the real mixer without sound hardware, writing the mix to a file.
TEST(SdlAudioDevice, PlaysEffectsAndMusicThroughTheMixer)
{
    const ScratchDir scratch("sdl_audio");
    const auto out = scratch / "mix.raw";
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", out.c_str(), 1);
    std::string error;
    auto device = SdlAudioDevice::Open(&error);
    if (!device)
        GTEST_SKIP() << "no disk audio driver: " << error;

    WavLayout layout;
    layout.frames = 80000; // ten seconds: still sounding when checked
    const std::shared_ptr<const AudioClip> clip = AudioClip::FromBytes("long", MakeWav(layout), "long.wav");

    std::vector<AudioVoice> voices;
    // One voice more than the initial channels, so the device has to add channels without cutting
    // off a voice.
    for (int i = 0; i <= SdlAudioDevice::kInitialChannels; ++i)
        voices.push_back(device->Play(clip, 0.5f, true, AudioOutput::Effect));
    for (AudioVoice v : voices)
        EXPECT_TRUE(device->IsPlaying(v)) << "voice " << v;

    const AudioVoice music = device->Play(clip, 1.0f, true, AudioOutput::Music);
    EXPECT_TRUE(device->IsPlaying(music));
    const AudioVoice next = device->Play(clip, 1.0f, false, AudioOutput::Music);
    EXPECT_FALSE(device->IsPlaying(music));
    EXPECT_TRUE(device->IsPlaying(next));

    device->SetPaused(true);
    // A paused voice still counts as playing.
    EXPECT_TRUE(device->IsPlaying(voices[0]));
    device->SetPaused(false);
    device->Stop(voices[0]);
    device->Stop(next);
    EXPECT_FALSE(device->IsPlaying(voices[0]));
    EXPECT_FALSE(device->IsPlaying(next));
    // Stopping one handle must not touch its neighbours.
    EXPECT_TRUE(device->IsPlaying(voices[1]));

    // Locals are destroyed in reverse order, so clip would go before device; resetting here closes
    // the device while the clip is still held.
    device.reset();
}
