#pragma once
// Decides whether a first-run tutorial step is due and keeps the player's tutorial progress.
// Steps 1 to 7 leave no entry of their own: they are due while the tutorial level is unfinished
// (and, for the two colour steps, while that colour of the tutorial level is unpainted). Only the
// last step, the tap anywhere on the map, is recorded by name. A tutorial level that is already
// finished (a lost or new tutorial record, a link that opened it) counts as the tutorial finished:
// its last layer can never be finished again, so the tutorial would otherwise lead into it forever.
//
//   TutorialMgr::Instance()->Init();   // boot, once the player records are loaded
#include "player/TutorialID.h"
#include "shell/base/SceneSingleton.h"

#include <functional>
#include <string>

class TutorialRecord;

class TutorialMgr : public SceneSingleton<TutorialMgr>
{
public:
    using NeedDoTutorial = std::function<void()>;

    static inline const std::string m_tutorilalLevel{"1-1"};
    static inline const std::string m_newtutorialLevel{"40-1"};
    static constexpr int m_newtutorialBigLevel = 40;

    TutorialMgr() { DontDes = true; }

    // The player's record; none when no records are loaded.
    TutorialRecord* m_TutorialRecord = nullptr;
    bool isTutorialLevelFinish = false;

    void OnInit() override;
    void OnDestroy() override;

    // Runs `needDoTutorial` and answers true when the step is due; logs either way.
    bool CheckTutorial(TutorialID tutorialID, const NeedDoTutorial& needDoTutorial);
    bool CheckTutorialFinish(TutorialID tutorialID) const;
    void RecordTutorial(TutorialID tutorialID);
    bool CheckTutorialLevelFinish();
    void OnTutorialFinished();

private:
    bool IsDue(TutorialID tutorialID);
    // Finishes the tutorial when its level is finished and the record does not say so yet.
    void CatchUpWithTutorialLevel();
    // The open level is the tutorial level and `number` of its ground is not painted yet.
    static bool PaintStepDue(const char* number);
};
