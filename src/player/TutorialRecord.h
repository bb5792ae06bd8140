#pragma once
// Tutorial progress: the finished steps by name and whether the tutorial level is done.
#include "player/RecordMap.h"
#include "player/TutorialID.h"

class TutorialRecord
{
public:
    RecordMap<bool> m_tutorialDict;
    bool isTutorialFinished = false;
    // The record went through the one-time upgrade of the load.
    bool isTutorialNewRecord = false;

    bool IsTutorialFinish(TutorialID id) const;
    void FinishTutorial(TutorialID id);
    bool DelRecord(TutorialID id);
};
