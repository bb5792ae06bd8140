#pragma once
// The pool of effect sources: nodes under one root, reused when their clip has ended and grown
// only when every source is busy.
#include "engine/core/Math.h"

#include <memory>
#include <string>
#include <vector>

class AudioClip;
class AudioSource;
class Node;

class SoundSource
{
public:
    struct Entry
    {
        std::shared_ptr<const AudioClip> clip;
        AudioSource* source = nullptr;
        Node* node = nullptr;
    };

    // `maxCount` 0 or less: no limit.
    SoundSource(Node* root, int preload, int maxCount);

    // Plays `clip` once on a free source; false when none could be had.
    bool Play(std::shared_ptr<const AudioClip> clip, float volume, bool is3D, Vec3 position);
    // Returns sources whose clip has ended to the idle list; once per frame.
    void Update();
    void StopSound(const std::string& name);
    void StopAll();
    bool IsPlaying(const std::string& name) const;

    size_t SourceCount() const { return m_AudioSourceIdleList.size() + m_AudioSourceUsingList.size(); }
    size_t UsingCount() const { return m_AudioSourceUsingList.size(); }

private:
    bool Create();
    void Reset(Entry& entry);

    std::vector<Entry> m_AudioSourceIdleList;
    std::vector<Entry> m_AudioSourceUsingList;
    Node* m_Root;
    int m_MaxCount;
};
