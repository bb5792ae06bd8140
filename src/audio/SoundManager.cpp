/*
 * Turns requests by name or clip into playing audio. Music goes through one looping source whose
 * volume a single Fade object may drive from Update. Effects pass through Request, which keeps a
 * list for the current frame, and start at once, in Update or in LateUpdate according to their
 * play mode; LateUpdate then empties the list. OnInit must run first, as it makes the sources and
 * fills the catalogue.
 */
#include "audio/SoundManager.h"

#include "audio/SoundDefine.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/storage/KeyValueStore.h"

#include <algorithm>

void SoundManager::OnInit()
{
    // Existing child nodes and their source are reused, so initialising on a node that already has
    // them doesn't add a second set.
    Node* node = this->GetNode();
    Node* bgm = node->Find("[_BGM]");
    if (!bgm)
        bgm = node->CreateChild("[_BGM]");
    m_BGM = bgm->GetComponent<AudioSource>();
    if (!m_BGM)
        m_BGM = bgm->AddComponent<AudioSource>();
    m_BGM->SetMusic(true);

    m_SoundRoot = node->Find("[_SOUND]");
    if (!m_SoundRoot)
        m_SoundRoot = node->CreateChild("[_SOUND]");
    // Three sources are made ahead; the 0 means the pool has no upper limit.
    m_SoundSource = std::make_unique<SoundSource>(m_SoundRoot, 3, 0);

    LoadSounds();
    node->dontDestroyOnLoad = true;
    soundOff = KeyValueStore::Shared().GetInt("UI_SoundOff", 0) == 1;
}

void SoundManager::LoadSounds()
{
    m_AudioClipsDic.clear();
    for (const char* path : SoundDefine::soundsPaths)
        for (const auto& clip : AudioClip::LoadResourceFolder(path))
            if (!m_AudioClipsDic.emplace(clip->Name(), clip).second)
                Log::Warning("SoundManager.LoadSounds() : clip is Exist in m_AudioClipsDic, clip.name = {0}",
                             clip->Name());
}

// Looks in the catalogue first and loads from the resources on a miss, keeping what it finds. A
// failed load isn't remembered, so asking again for an unknown name tries the load again. An empty
// name gives null.
std::shared_ptr<const AudioClip> SoundManager::GetAudioClip(const std::string& soundName)
{
    if (soundName.empty())
        return nullptr;
    auto it = m_AudioClipsDic.find(soundName);
    if (it != m_AudioClipsDic.end())
    {
        if (it->second)
            return it->second;
        // An empty entry has to go first, because emplace below wouldn't replace it.
        m_AudioClipsDic.erase(it);
    }
    std::shared_ptr<const AudioClip> clip = AudioClip::LoadResource("Sounds/" + soundName);
    if (clip)
        m_AudioClipsDic.emplace(soundName, clip);
    return clip;
}

bool SoundManager::PlayBGM(const std::string& name, float volume)
{
    return PlayBGM(GetAudioClip(name), volume);
}

// Returns true once the clip is set, even with music switched off: the source then holds the clip
// silently and EnableBGM starts it later.
bool SoundManager::PlayBGM(std::shared_ptr<const AudioClip> clip, float volume)
{
    if (!clip || !m_BGM)
        return false;
    m_BGM->Stop();
    m_BGM->SetClip(std::move(clip));
    m_BGM->SetVolume(volume);
    m_BGM->SetLoop(true);
    if (m_IsBGMOn)
    {
        m_BGM->Play();
        Log::Info("music {0} playing", m_BGM->Clip()->Name());
    }
    return true;
}

void SoundManager::StopBGM(bool clearCurrentClip)
{
    if (!m_BGM)
        return;
    if (m_BGM->IsPlaying())
        m_BGM->Stop();
    if (clearCurrentClip)
        m_BGM->SetClip(nullptr);
}

bool SoundManager::IsBGMPlaying() const
{
    return m_BGM && m_BGM->IsPlaying();
}

bool SoundManager::IsBGMPlayingWith(const std::string& name) const
{
    return IsBGMPlaying() && m_BGM->Clip() && m_BGM->Clip()->Name() == name;
}

void SoundManager::SetBGMVolume(float volume)
{
    if (m_BGM)
        m_BGM->SetVolume(volume);
}

bool SoundManager::PlayBGMFadeIn(const std::string& name, float fadeInTime, float volume,
                                 std::function<void()> onFinish)
{
    // Starts at volume 0 so nothing is heard before the first fade step. If the clip can't be
    // played, a fade already running is left as it is.
    if (!PlayBGM(name, 0))
        return false;
    fade_ = std::make_unique<Fade>();
    fade_->from = 0;
    fade_->to = volume;
    // Speed is progress per unit of time: a fade time of 2 gives 0.5. The lower bound keeps a time
    // of 0 from dividing by zero, and such a fade ends almost at once.
    fade_->speed = 1.0f / std::max(1e-4f, fadeInTime);
    fade_->onFinish = std::move(onFinish);
    return true;
}

void SoundManager::StopBGMFadeOut(float fadeOutTime, std::function<void()> onFinish)
{
    fade_ = std::make_unique<Fade>();
    // Starts from the present volume, so fading out in the middle of a fade-in makes no jump.
    fade_->from = m_BGM ? m_BGM->Volume() : 0;
    fade_->to = 0;
    fade_->speed = 1.0f / std::max(1e-4f, fadeOutTime);
    fade_->stopAtEnd = true;
    fade_->onFinish = std::move(onFinish);
}

void SoundManager::CrossFadeBGM(const std::string& name, float fadeOutTime, float fadeInTime, float volume)
{
    if (IsBGMPlayingWith(name))
        return;
    // This call has just made a new fade_, so the fields for the next clip can be set on it
    // directly. Update starts that clip when the fade-out is done.
    StopBGMFadeOut(fadeOutTime, nullptr);
    fade_->nextClip = name;
    fade_->nextFadeIn = fadeInTime;
    fade_->nextVolume = volume;
}

void SoundManager::EnableBGM()
{
    m_IsBGMOn = true;
    if (m_BGM && m_BGM->Clip() && !m_BGM->IsPlaying())
        m_BGM->Play();
    onBGMEnableChanged.Invoke(true);
}

void SoundManager::DisableBGM()
{
    m_IsBGMOn = false;
    if (m_BGM)
        m_BGM->Stop();
    onBGMEnableChanged.Invoke(false);
}

void SoundManager::EnableSound()
{
    m_IsSoundOn = true;
    onSoundEnableChanged.Invoke(true);
}

void SoundManager::DisableSound()
{
    m_IsSoundOn = false;
    StopAllSound();
    onSoundEnableChanged.Invoke(false);
}

bool SoundManager::PlaySound2D(const std::string& name, float volume)
{
    // Refused here, before the clip lookup, so the caller gets false. With DisableSound alone the
    // request is still accepted and only StartEffect keeps silent.
    if (soundOff)
        return false;
    std::shared_ptr<const AudioClip> clip = GetAudioClip(name);
    if (!clip)
        return false;
    return Request({name, std::move(clip), false, {}, volume, m_PlayMode});
}

bool SoundManager::PlaySound2D(std::shared_ptr<const AudioClip> clip, float volume)
{
    if (soundOff || !clip)
        return false;
    std::string name = clip->Name();
    return Request({name, std::move(clip), false, {}, volume, m_PlayMode});
}

bool SoundManager::PlaySound3D(const std::string& name, Vec3 position, float volume)
{
    if (soundOff)
        return false;
    std::shared_ptr<const AudioClip> clip = GetAudioClip(name);
    if (!clip)
        return false;
    return Request({name, std::move(clip), true, position, volume, m_PlayMode});
}

bool SoundManager::Request(SoundPlayInfo info)
{
    // A repeat in the same frame counts as accepted, but the first request's volume and position
    // stand. Matching by clip also catches the same sound asked for under another name.
    for (const SoundPlayInfo& queued : m_SoundPlayList)
        if (queued.soundName == info.soundName || queued.clip == info.clip)
            return true;
    // Immediate sounds are listed too, though they start right away, so that a second request in
    // the frame is recognised.
    m_SoundPlayList.push_back(info);
    if (info.playMode == PlayMode::Immediate)
        StartEffect(info);
    return true;
}

void SoundManager::StartEffect(const SoundPlayInfo& info)
{
    if (m_IsSoundOn && m_SoundSource)
        m_SoundSource->Play(info.clip, info.volume, info.is3D, info.position);
}

void SoundManager::StartQueued(PlayMode phase)
{
    for (const SoundPlayInfo& info : m_SoundPlayList)
        if (info.playMode == phase)
            StartEffect(info);
}

bool SoundManager::IsSoundPlaying(const std::string& name) const
{
    return m_SoundSource && m_SoundSource->IsPlaying(name);
}

void SoundManager::StopSound(const std::string& name)
{
    if (m_SoundSource)
        m_SoundSource->StopSound(name);
}

void SoundManager::StopAllSound()
{
    if (m_SoundSource)
        m_SoundSource->StopAll();
}

void SoundManager::Update()
{
    // Finished sources go back to the pool before the queued effects start, so those can use them
    // again.
    if (m_SoundSource)
        m_SoundSource->Update();
    StartQueued(PlayMode::Update);
    if (!fade_ || !m_BGM)
        return;
    // With speed 0.5 and a frame of 0.1, progress grows by 0.05; a fade from 0 to 0.8 then stands
    // at volume 0.04 after the first frame. The cap makes the last step land on the target.
    fade_->progress = std::min(1.0f, fade_->progress + fade_->speed * Time::deltaTime());
    m_BGM->SetVolume(fade_->from + (fade_->to - fade_->from) * fade_->progress);
    if (fade_->progress < 1.0f)
        return;
    // The fade is taken out of the member before it is acted on, because PlayBGMFadeIn and the
    // callback may both store a new one in fade_.
    std::unique_ptr<Fade> done = std::move(fade_);
    if (done->stopAtEnd)
        StopBGM(false);
    if (!done->nextClip.empty())
        PlayBGMFadeIn(done->nextClip, done->nextFadeIn, done->nextVolume, nullptr);
    if (done->onFinish)
        done->onFinish();
}

void SoundManager::LateUpdate()
{
    StartQueued(PlayMode::LateUpdate);
    // Without this, a sound played once would be taken for a repeat in every later frame.
    m_SoundPlayList.clear();
}
