/*
 * Plays effects on SDL_mixer's channels and music on its single stream, and maps the engine's
 * voice ids to them. Each entry of slots_ stands for the mixer channel of the same index and names
 * the voice last started there; it is not cleared when the sound ends by itself, so IsPlaying asks
 * the mixer as well. Decoded effects are cached by clip, while music is loaded anew for each
 * start. OpenAudioOutput chooses between this device and the silent one.
 */
#include "engine/backend/sdl/SdlAudioDevice.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/SilentAudioDevice.h"
#include "engine/core/Log.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

namespace
{
int MixVolume(float volume)
{
    // MIX_MAX_VOLUME is 128, so 0.5 becomes 64 and anything above 1 becomes 128.
    return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}
} // namespace

std::unique_ptr<SdlAudioDevice> SdlAudioDevice::Open(std::string* error)
{
    auto fail = [error](const std::string& what)
    {
        if (error)
            *error = what + ": " + SDL_GetError();
        return nullptr;
    };
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
        return fail("cannot start SDL audio");
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0)
    {
        // The message is built before the subsystem shuts down, since it reads SDL's last error,
        // which later SDL calls may change.
        auto result = fail("cannot open the audio output");
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return result;
    }
    const char* driver = SDL_GetCurrentAudioDriver();
    // The constructor is private, so make_unique could not call it.
    return std::unique_ptr<SdlAudioDevice>(new SdlAudioDevice(driver ? driver : ""));
}

SdlAudioDevice::SdlAudioDevice(std::string driver) : driver_(std::move(driver))
{
    Mix_AllocateChannels(kInitialChannels);
    slots_.resize(kInitialChannels);
}

SdlAudioDevice::~SdlAudioDevice()
{
    // Everything is halted before its data is freed, and chunks and music are freed before the
    // mixer closes. The subsystem started by Open is released last.
    Mix_HaltChannel(-1);
    ReleaseMusic();
    for (auto& [key, cached] : chunks_)
        Mix_FreeChunk(cached.chunk);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* SdlAudioDevice::ChunkFor(const std::shared_ptr<const AudioClip>& clip)
{
    // The key is a bare address, which a new clip may reuse after an old one dies. The weak
    // pointer tells them apart: for a dead clip lock() gives null, which never equals the clip
    // asked for.
    auto it = chunks_.find(clip.get());
    if (it != chunks_.end() && it->second.clip.lock() == clip)
        return it->second.chunk;
    // Chunks of clips nobody holds any more cannot be on a channel (slots hold their clips).
    for (auto entry = chunks_.begin(); entry != chunks_.end();)
    {
        if (entry->second.clip.expired())
        {
            Mix_FreeChunk(entry->second.chunk);
            entry = chunks_.erase(entry);
        }
        else
            ++entry;
    }
    const std::vector<uint8_t>& bytes = clip->Bytes();
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    // The 1 makes the mixer close rw itself, on failure too. A failed decode is not cached, so
    // each later Play of that clip tries again and logs again.
    Mix_Chunk* chunk = rw ? Mix_LoadWAV_RW(rw, 1) : nullptr;
    if (!chunk)
    {
        Log::Error("audio: cannot decode the clip '{0}': {1}", clip->Name(), Mix_GetError());
        return nullptr;
    }
    chunks_[clip.get()] = {clip, chunk};
    return chunk;
}

int SdlAudioDevice::FreeChannel()
{
    // Mix_Playing also counts paused channels, so a sound held by a pause keeps its channel. When
    // all 16 are taken, slots and mixer channels grow together to 32 and channel 16 is returned.
    for (int channel = 0; channel < static_cast<int>(slots_.size()); ++channel)
        if (!Mix_Playing(channel))
            return channel;
    const int first = static_cast<int>(slots_.size());
    slots_.resize(slots_.size() * 2);
    Mix_AllocateChannels(static_cast<int>(slots_.size()));
    return first;
}

int SdlAudioDevice::ChannelOf(AudioVoice voice) const
{
    // Empty slots carry kNoVoice, so without this test it would match the first unused channel.
    if (voice == kNoVoice)
        return -1;
    for (size_t channel = 0; channel < slots_.size(); ++channel)
        if (slots_[channel].voice == voice)
            return static_cast<int>(channel);
    return -1;
}

AudioVoice SdlAudioDevice::Play(const std::shared_ptr<const AudioClip>& clip, float volume, bool loop,
                                AudioOutput output)
{
    if (!clip)
        return kNoVoice;
    return output == AudioOutput::Music ? PlayMusic(clip, volume, loop) : PlayEffect(clip, volume, loop);
}

AudioVoice SdlAudioDevice::PlayEffect(const std::shared_ptr<const AudioClip>& clip, float volume, bool loop)
{
    Mix_Chunk* chunk = ChunkFor(clip);
    if (!chunk)
        return kNoVoice;
    const int channel = FreeChannel();
    // A mixer channel keeps the volume of its previous sound, so it is set anew before each start.
    Mix_Volume(channel, MixVolume(volume));
    if (Mix_PlayChannel(channel, chunk, loop ? -1 : 0) < 0)
    {
        Log::Error("audio: cannot play the clip '{0}': {1}", clip->Name(), Mix_GetError());
        return kNoVoice;
    }
    // A sound started during a pause is held at once and begins when SetPaused(false) resumes all
    // channels.
    if (paused_)
        Mix_Pause(channel);
    // Overwriting the slot lets go of the previous clip and makes the previous voice id unknown,
    // so a late Stop or SetVolume for it cannot touch the new sound.
    slots_[static_cast<size_t>(channel)] = {NewVoice(), clip};
    return slots_[static_cast<size_t>(channel)].voice;
}

AudioVoice SdlAudioDevice::PlayMusic(const std::shared_ptr<const AudioClip>& clip, float volume, bool loop)
{
    // The old track is released before the new one is loaded, so if loading fails no music plays.
    ReleaseMusic();
    const std::vector<uint8_t>& bytes = clip->Bytes();
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    music_ = rw ? Mix_LoadMUS_RW(rw, 1) : nullptr;
    if (!music_)
    {
        Log::Error("audio: cannot decode the music '{0}': {1}", clip->Name(), Mix_GetError());
        return kNoVoice;
    }
    musicClip_ = clip;
    Mix_VolumeMusic(MixVolume(volume));
    // 0 plays the track once, -1 loops it with no gap.
    if (Mix_PlayMusic(music_, loop ? -1 : 0) != 0)
    {
        Log::Error("audio: cannot play the music '{0}': {1}", clip->Name(), Mix_GetError());
        ReleaseMusic();
        return kNoVoice;
    }
    if (paused_)
        Mix_PauseMusic();
    musicVoice_ = NewVoice();
    return musicVoice_;
}

void SdlAudioDevice::ReleaseMusic()
{
    // Also runs with nothing loaded, when it only resets the fields. The clip is let go after the
    // music is freed, because the stream reads its bytes.
    if (music_)
    {
        Mix_HaltMusic();
        Mix_FreeMusic(music_);
    }
    music_ = nullptr;
    musicClip_.reset();
    musicVoice_ = kNoVoice;
}

void SdlAudioDevice::Stop(AudioVoice voice)
{
    if (voice == kNoVoice)
        return;
    // musicVoice_ stays set after a track ends by itself, so stopping it then still frees the
    // music.
    if (voice == musicVoice_)
    {
        ReleaseMusic();
        return;
    }
    const int channel = ChannelOf(voice);
    if (channel < 0)
        return;
    Mix_HaltChannel(channel);
    // The clip is released only after its channel is halted.
    slots_[static_cast<size_t>(channel)] = {};
}

bool SdlAudioDevice::IsPlaying(AudioVoice voice) const
{
    if (voice == kNoVoice)
        return false;
    // A paused track still counts as playing, because Mix_PlayingMusic ignores pauses.
    if (voice == musicVoice_)
        return Mix_PlayingMusic() != 0;
    const int channel = ChannelOf(voice);
    return channel >= 0 && Mix_Playing(channel) != 0;
}

void SdlAudioDevice::SetVolume(AudioVoice voice, float volume)
{
    if (voice == kNoVoice)
        return;
    if (voice == musicVoice_)
    {
        Mix_VolumeMusic(MixVolume(volume));
        return;
    }
    if (const int channel = ChannelOf(voice); channel >= 0)
        Mix_Volume(channel, MixVolume(volume));
}

void SdlAudioDevice::SetPaused(bool paused)
{
    if (paused == paused_)
        return;
    paused_ = paused;
    if (paused)
    {
        Mix_Pause(-1);
        Mix_PauseMusic();
    }
    else
    {
        Mix_Resume(-1);
        Mix_ResumeMusic();
    }
}

std::unique_ptr<AudioDevice> OpenAudioOutput(const Clock& clock)
{
    std::string error;
    std::unique_ptr<SdlAudioDevice> device = SdlAudioDevice::Open(&error);
    // The dummy driver opens without error yet is not heard, so success alone is not enough.
    // Resetting the device below closes SDL audio before the silent one is made.
    if (device && device->Driver() != "dummy")
        return device;
    if (device)
        error = "SDL's dummy audio driver is selected";
    device.reset();
    Log::Warning("audio: no output device ({0}); sounds are not heard", error);
    return std::make_unique<SilentAudioDevice>(clock);
}
