/*
 * Plays sounds and music through SoundManager on a silent device that records what is played, so
 * the tests can count plays instead of listening. The fixture puts its own device and store in
 * place as the shared ones and takes them out again afterwards. Frame and Frames move time on,
 * which allows a repeat or lets a sound end.
 */
#include "audio/SoundManager.h"
#include "audio/SoundDefine.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/SilentAudioDevice.h"
#include "engine/resources/Resources.h"
#include "engine/storage/KeyValueStore.h"
#include "support/EngineFixture.h"

namespace
{
class SoundManagerTest : public EngineFixture
{
protected:
    SoundManagerTest()
    {
        Resources::SetRoot(ISO_RESOURCES_DIR);
        KeyValueStore::SetShared(&store);
        auto device = std::make_unique<SilentAudioDevice>(clock);
        // The raw pointer is taken before the move, as device is empty afterwards. Audio owns the
        // object, so silent is valid only until SetDevice replaces it.
        silent = device.get();
        Audio::SetDevice(std::move(device));
    }
    ~SoundManagerTest() override
    {
        // This runs before the members and the base fixture are destroyed, so nothing shared is
        // left pointing to store or to a device that uses the clock.
        Audio::SetDevice(nullptr);
        KeyValueStore::SetShared(nullptr);
    }
    int Plays(const std::string& name) const
    {
        int n = 0;
        for (const auto& e : silent->History())
            n += e.kind == SilentAudioRecord::Kind::Play && e.clip == name;
        return n;
    }

    KeyValueStore store;
    SilentAudioDevice* silent = nullptr;
};
} // namespace

TEST_F(SoundManagerTest, OneSoundPerNamePerFrame)
{
    SoundManager* sound = SoundManager::Instance();
    EXPECT_TRUE(sound->PlaySound2D(SoundDefine::button, 1));
    // The repeat within one frame still returns true, but no second play is recorded.
    EXPECT_TRUE(sound->PlaySound2D(SoundDefine::button, 1));
    EXPECT_EQ(Plays("button"), 1);
    Frame();
    EXPECT_TRUE(sound->PlaySound2D(SoundDefine::button, 1));
    EXPECT_EQ(Plays("button"), 2);
}

TEST_F(SoundManagerTest, ThePoolGrowsWhenEverySourceIsBusy)
{
    SoundManager* sound = SoundManager::Instance();
    EXPECT_EQ(sound->Pool()->SourceCount(), 3u);
    for (const char* name : {"note1", "note2", "note3", "note4"})
        EXPECT_TRUE(sound->PlaySound2D(name, 1));
    EXPECT_EQ(sound->Pool()->SourceCount(), 4u);
    EXPECT_NE(sound->GetNode()->Find("[_SOUND]/sound_3"), nullptr);
    // Finished sources go back to the pool and are reused.
    Frames(120, 1.0 / 30);
    // 120 frames of 1/30 second make 4 seconds, long enough for the four notes to end.
    EXPECT_EQ(sound->Pool()->UsingCount(), 0u);
    sound->PlaySound2D("note5", 1);
    EXPECT_EQ(sound->Pool()->SourceCount(), 4u);
}

TEST_F(SoundManagerTest, MissingClipsAndTheFrameworkMute)
{
    SoundManager* sound = SoundManager::Instance();
    EXPECT_FALSE(sound->PlaySound2D("no_such_clip", 1));
    EXPECT_EQ(sound->GetAudioClip(""), nullptr);
    sound->soundOff = true;
    EXPECT_FALSE(sound->PlaySound2D(SoundDefine::fireworks, 1));
    EXPECT_EQ(Plays("fireworks"), 0);
}

TEST_F(SoundManagerTest, MusicLoopsAndRespectsTheSwitch)
{
    SoundManager* sound = SoundManager::Instance();
    sound->DisableBGM();
    EXPECT_TRUE(sound->PlayBGM(SoundDefine::bgm_Game, 1));
    // PlayBGM returns true while music is off, and EnableBGM then starts the requested track
    // without another PlayBGM call.
    EXPECT_FALSE(sound->IsBGMPlaying());
    sound->EnableBGM();
    EXPECT_TRUE(sound->IsBGMPlayingWith(SoundDefine::bgm_Game));
    EXPECT_TRUE(sound->BGM()->Loop());
    sound->StopBGM(true);
    EXPECT_FALSE(sound->IsBGMPlaying());
    EXPECT_EQ(sound->BGM()->Clip(), nullptr);
}

TEST_F(SoundManagerTest, ACopyKeepsThePlayModeAndBuildsItsOwnSources)
{
    SoundManager* sound = SoundManager::Instance();
    sound->m_PlayMode = PlayMode::LateUpdate;
    const std::unique_ptr<Node> copy = CloneTree(*sound->GetNode());
    const auto* copied = copy->GetComponent<SoundManager>();
    EXPECT_EQ(copied->m_PlayMode, PlayMode::LateUpdate);
    // CloneTree alone does not give the copy a pool or a music source, and the original's are not
    // shared with it.
    EXPECT_EQ(copied->Pool(), nullptr);
    EXPECT_EQ(copied->BGM(), nullptr);
}
