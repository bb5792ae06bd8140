/*
 * Declares the manager other code asks for music and effects, together with the state it carries
 * from frame to frame: the clip catalogue, the music source, the effect pool, this frame's
 * requests and at most one running fade. Both update hooks are needed, one for fades and the pool,
 * the other to close the frame's request list.
 */
#pragma once
// Plays the one music track and the sound effects: a clip catalogue by name, a music source and
// a growing pool of effect sources. The same effect asked for twice in a frame sounds once.
#include "audio/SoundPlayInfo.h"
#include "audio/SoundSource.h"
#include "engine/core/Event.h"
#include "shell/base/SceneSingleton.h"

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

class AudioClip;
class AudioSource;

class SoundManager : public SceneSingleton<SoundManager>
{
public:
    SoundManager() = default;
    // A copy keeps the play mode and starts without sources or clips; the manager builds them
    // when it initialises.
    SoundManager(const SoundManager& other)
        : SceneSingleton<SoundManager>(other), m_PlayMode(other.m_PlayMode)
    {
    }

    void OnInit() override;
    void Update() override;
    void LateUpdate() override;
    bool WantsUpdate() const override { return true; }
    bool WantsLateUpdate() const override { return true; }

    // Null for an empty name or a clip that can't be loaded. The clip is shared, so it outlives
    // the catalogue's entry while a holder still uses it.
    std::shared_ptr<const AudioClip> GetAudioClip(const std::string& soundName);

    bool PlayBGM(const std::string& name, float volume);
    bool PlayBGM(std::shared_ptr<const AudioClip> clip, float volume);
    void StopBGM(bool clearCurrentClip);
    bool IsBGMPlaying() const;
    bool IsBGMPlayingWith(const std::string& name) const;
    void SetBGMVolume(float volume);
    bool PlayBGMFadeIn(const std::string& name, float fadeInTime, float volume,
                       std::function<void()> onFinish);
    void StopBGMFadeOut(float fadeOutTime, std::function<void()> onFinish);
    // Does nothing when that clip is already playing; otherwise the fade-out runs first and the
    // new clip starts after it, so the two are never heard together.
    void CrossFadeBGM(const std::string& name, float fadeOutTime, float fadeInTime, float volume);

    void EnableBGM();
    void DisableBGM();
    void EnableSound();
    void DisableSound();
    void OpenSound() { EnableSound(); }
    void CloseSound() { DisableSound(); }
    // Invoked on each enable or disable call, even when the setting was already so.
    Event<bool> onBGMEnableChanged;
    Event<bool> onSoundEnableChanged;

    bool PlaySound2D(const std::string& name, float volume);
    bool PlaySound2D(std::shared_ptr<const AudioClip> clip, float volume);
    bool PlaySound3D(const std::string& name, Vec3 position, float volume);
    bool IsSoundPlaying(const std::string& name) const;
    void StopSound(const std::string& name);
    void StopAllSound();

    // Copied into each request as it is made, so a change affects later sounds and not those
    // already queued.
    PlayMode m_PlayMode = PlayMode::Immediate;
    // Read from the stored setting in OnInit. Separate from m_IsSoundOn: this one makes the
    // PlaySound calls return false, the other lets them succeed in silence.
    bool soundOff = false;
    AudioSource* BGM() const { return m_BGM; }
    SoundSource* Pool() const { return m_SoundSource.get(); }

private:
    bool Request(SoundPlayInfo info);
    void StartEffect(const SoundPlayInfo& info);
    void StartQueued(PlayMode phase);
    void LoadSounds();

    struct Fade
    {
        // Progress runs from 0 to 1 and the volume is interpolated between from and to.
        float from = 0, to = 0, speed = 1, progress = 0;
        bool stopAtEnd = false;
        std::function<void()> onFinish;
        // Empty unless a cross-fade set it; the clip to fade in once this fade has ended.
        std::string nextClip;
        float nextFadeIn = 0, nextVolume = 1;
    };

    std::unordered_map<std::string, std::shared_ptr<const AudioClip>> m_AudioClipsDic;
    AudioSource* m_BGM = nullptr;
    Node* m_SoundRoot = nullptr;
    std::unique_ptr<SoundSource> m_SoundSource;
    std::vector<SoundPlayInfo> m_SoundPlayList;
    bool m_IsBGMOn = true;
    bool m_IsSoundOn = true;
    std::unique_ptr<Fade> fade_;
};
