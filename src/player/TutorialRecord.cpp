/*
 * Keeps the finished steps in a map keyed by TutorialIDName, where a missing entry reads as
 * unfinished.
 */
#include "player/TutorialRecord.h"

#include "engine/core/Log.h"

bool TutorialRecord::IsTutorialFinish(TutorialID id) const
{
    const bool* finished = m_tutorialDict.Find(TutorialIDName(id));
    // An entry stored as false is unfinished too.
    return finished && *finished;
}

void TutorialRecord::FinishTutorial(TutorialID id)
{
    std::string name = TutorialIDName(id);
    if (m_tutorialDict.Contains(name))
    {
        Log::Error("重复完成新手引导-->" + name);
        return;
    }
    m_tutorialDict.Set(name, true);
}

bool TutorialRecord::DelRecord(TutorialID id)
{
    return m_tutorialDict.Erase(TutorialIDName(id));
}
