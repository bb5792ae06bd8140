/*
 * Keeps a pool of audio sources, each on its own child node, in an idle and a using list. Play
 * moves an entry from idle to using, making a new one when none is idle. Update has to be called
 * regularly, as it is what finds the sources that have ended and moves them back.
 */
#include "audio/SoundSource.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Node.h"

#include <fmt/core.h>

SoundSource::SoundSource(Node* root, int preload, int maxCount) : m_Root(root), m_MaxCount(maxCount)
{
    for (int i = 0; i < preload; ++i)
        Create();
}

bool SoundSource::Create()
{
    // A limit of 0 or less means none; with a limit of 3, a fourth source is refused and Play
    // returns false.
    if (m_MaxCount > 0 && static_cast<int>(SourceCount()) >= m_MaxCount)
        return false;
    Node* node = m_Root->CreateChild(fmt::format("sound_{0}", SourceCount()));
    Entry entry;
    entry.node = node;
    entry.source = node->AddComponent<AudioSource>();
    // Idle nodes stay inactive; Play activates the node before it starts the source.
    node->SetActive(false);
    m_AudioSourceIdleList.push_back(entry);
    return true;
}

bool SoundSource::Play(std::shared_ptr<const AudioClip> clip, float volume, bool is3D, Vec3 position)
{
    if (m_AudioSourceIdleList.empty() && !Create())
        return false;
    Entry entry = m_AudioSourceIdleList.front();
    m_AudioSourceIdleList.erase(m_AudioSourceIdleList.begin());
    entry.clip = clip;
    entry.node->SetActive(true);
    // A 2D sound keeps the local origin that Reset restored, so no position is left over from an
    // earlier 3D sound.
    if (is3D)
        entry.node->SetPosition(position);
    entry.source->SetClip(std::move(clip));
    entry.source->SetVolume(volume);
    entry.source->SetLoop(false);
    entry.source->Play();
    m_AudioSourceUsingList.push_back(entry);
    return true;
}

void SoundSource::Reset(Entry& entry)
{
    entry.source->Stop();
    entry.source->SetClip(nullptr);
    entry.source->SetLoop(false);
    // Lets go of the pool's share in the clip, so an idle source doesn't keep it in memory.
    entry.clip.reset();
    entry.node->SetActive(false);
    entry.node->SetLocalPosition({0, 0, 0});
}

void SoundSource::Update()
{
    // Walks backwards so that erasing an entry doesn't shift those still to be visited. The entry
    // is reset and copied to the idle list before the erase, which ends the reference to it.
    for (size_t i = m_AudioSourceUsingList.size(); i-- > 0;)
    {
        Entry& entry = m_AudioSourceUsingList[i];
        if (entry.source->IsPlaying())
            continue;
        Reset(entry);
        m_AudioSourceIdleList.push_back(entry);
        m_AudioSourceUsingList.erase(m_AudioSourceUsingList.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

void SoundSource::StopSound(const std::string& name)
{
    // Stops every source playing that clip but leaves the lists alone; the next Update collects
    // the stopped entries.
    for (Entry& entry : m_AudioSourceUsingList)
        if (entry.clip && entry.clip->Name() == name)
            entry.source->Stop();
}

void SoundSource::StopAll()
{
    for (Entry& entry : m_AudioSourceUsingList)
        entry.source->Stop();
}

bool SoundSource::IsPlaying(const std::string& name) const
{
    for (const Entry& entry : m_AudioSourceUsingList)
        if (entry.clip && entry.clip->Name() == name && entry.source->IsPlaying())
            return true;
    return false;
}
