/*
 * Answers whether a tutorial step is due, from the player's tutorial record and the state of the
 * tutorial level. CheckTutorial first catches up with a level finished elsewhere, then asks IsDue
 * and runs the callback. isTutorialLevelFinish is the manager's own copy of the record's flag;
 * OnTutorialFinished sets both, and the copy alone serves when there is no record. OnInit sets up
 * Tutorial and OnDestroy clears it.
 */
#include "tutorial/TutorialMgr.h"

#include "engine/core/Log.h"
#include "painting/GameMgr.h"
#include "player/MapRecord.h"
#include "player/TutorialRecord.h"
#include "player/UserData.h"
#include "tutorial/Tutorial.h"

void TutorialMgr::OnInit()
{
    Tutorial::Init();
    UserData* user = GameMgr::Instance ? GameMgr::Instance->GameUserData() : nullptr;
    m_TutorialRecord = user ? &user->GetTutorialRecord() : nullptr;
    isTutorialLevelFinish = m_TutorialRecord && m_TutorialRecord->isTutorialFinished;
    CatchUpWithTutorialLevel();
}

void TutorialMgr::CatchUpWithTutorialLevel()
{
    // Stops only when flag and record agree. If the flag is set but the record is not, the level
    // is checked again so that the record can be brought up to date.
    if (isTutorialLevelFinish && (!m_TutorialRecord || m_TutorialRecord->isTutorialFinished))
        return;
    UserData* user = GameMgr::Instance ? GameMgr::Instance->GameUserData() : nullptr;
    const MapRecord* level = user ? user->FindLevelRecord(m_newtutorialLevel) : nullptr;
    if (!level || !level->isFinish)
        return;
    Log::Info("the tutorial level " + m_newtutorialLevel + " is already finished; so is the tutorial");
    OnTutorialFinished();
}

void TutorialMgr::OnDestroy()
{
    // Read before the base class handles the destruction, which may change the instance. A surplus
    // manager going away must not clear the hooks of the live one.
    const bool wasInstance = InstanceNotAutoCreate() == this;
    SceneSingleton<TutorialMgr>::OnDestroy();
    if (wasInstance)
        Tutorial::Clear();
}

bool TutorialMgr::CheckTutorial(TutorialID tutorialID, const NeedDoTutorial& needDoTutorial)
{
    const std::string name = TutorialIDName(tutorialID);
    Log::Info("check TutorildID is-->" + name);
    CatchUpWithTutorialLevel();
    if (!IsDue(tutorialID))
    {
        Log::Info("TutorildID is finished-->" + name);
        return false;
    }
    if (needDoTutorial)
        needDoTutorial();
    return true;
}

bool TutorialMgr::IsDue(TutorialID tutorialID)
{
    switch (tutorialID)
    {
    case TutorialID::StepClickBigMap:
    case TutorialID::StepClickSmallMap:
        return !isTutorialLevelFinish;
    case TutorialID::StepClickItemOne:
        return !isTutorialLevelFinish && PaintStepDue("1");
    case TutorialID::StepClickItemTwo:
        return !isTutorialLevelFinish && PaintStepDue("2");
    // The reverse of the other steps: due only once the level is finished, and not if already
    // recorded.
    case TutorialID::StepClickMapAnyWhere:
        if (!isTutorialLevelFinish || CheckTutorialFinish(tutorialID))
            return false;
        // Recorded before it runs, so it is shown once even if the player never taps.
        RecordTutorial(tutorialID);
        return true;
    default:
        return false;
    }
}

bool TutorialMgr::PaintStepDue(const char* number)
{
    // With no level open, or another one, no colour step is due. With 40-1 open and number 1
    // unpainted, PaintStepDue("1") is true.
    const MapRecord* record = GameMgr::Instance ? GameMgr::Instance->GetMapRecord() : nullptr;
    return record && record->levelName == m_newtutorialLevel &&
           !record->IsNumberFinished(MapRecord::Key_Tile1, number);
}

bool TutorialMgr::CheckTutorialFinish(TutorialID tutorialID) const
{
    return m_TutorialRecord && m_TutorialRecord->IsTutorialFinish(tutorialID);
}

void TutorialMgr::RecordTutorial(TutorialID tutorialID)
{
    if (m_TutorialRecord)
        m_TutorialRecord->FinishTutorial(tutorialID);
}

bool TutorialMgr::CheckTutorialLevelFinish()
{
    CatchUpWithTutorialLevel();
    // Reads the record, not the manager's flag, so the answer is false without a record.
    return m_TutorialRecord && m_TutorialRecord->isTutorialFinished;
}

void TutorialMgr::OnTutorialFinished()
{
    isTutorialLevelFinish = true;
    if (m_TutorialRecord)
        m_TutorialRecord->isTutorialFinished = true;
}
