/*
 * Finds the recorded steps of a level, has ReplayExport turn them into two files' bytes, and saves
 * the GIF first, then the PNG only if the GIF save returned a name.
 */
#include "share/LevelShare.h"

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "painting/GameReplay.h"
#include "share/ReplayExport.h"

#include <utility>

ShareOutcome LevelShare::ShareOpenLevel(const std::string& levelName)
{
    ShareOutcome outcome;
    const ReplayData* steps = nullptr;
    // Looking up the recorder must not create it; without one, or without an entry for the level,
    // steps stays null.
    if (GameReplay* replay = GameReplay::InstanceNotAutoCreate())
        if (const auto* stored = std::as_const(replay->m_LvReplayData.m_allLevelPaintedSteps).Find(levelName);
            stored && *stored)
            steps = &**stored;
    SharedReplay film;
    if (!ReplayExport::Make(steps ? *steps : ReplayData(), film, outcome.error))
    {
        Log::Error("share {0}: {1}", levelName, outcome.error);
        return outcome;
    }
    outcome.gif = Application::SaveFileForPlayer(ReplayExport::GifName(levelName), film.gif, outcome.error);
    if (!outcome.gif.empty())
        outcome.png =
            Application::SaveFileForPlayer(ReplayExport::PngName(levelName), film.png, outcome.error);
    // When only the PNG fails, shared is false but outcome.gif still names the saved GIF.
    outcome.shared = !outcome.gif.empty() && !outcome.png.empty();
    if (outcome.shared)
        Log::Info("shared {0}: {1} ({2} steps in {3} frames, {4} bytes) and {5}", levelName, outcome.gif,
                  film.steps, film.frames, film.gif.size(), outcome.png);
    else
        Log::Error("share {0}: {1}", levelName, outcome.error);
    return outcome;
}
