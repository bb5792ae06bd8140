#pragma once
// Opens one level for painting as soon as the boot has finished, as a tap on the world map would: for
// `--level NAME` and for a link that names a level. A level that cannot be opened is reported and
// the player stays on the pack list; only the flag counts that as a failed run. Until the gameplay panel
// takes it over, it also reveals each next layer when one is finished and starts the replay after the last.
#include "engine/async/Task.h"
#include "engine/core/Component.h"
#include "shell/base/MapType.h"

#include <functional>
#include <string>

class LevelRunner : public ComponentOf<LevelRunner>
{
public:
    // Seconds the boot may take before the runner gives up.
    static constexpr double kBootTimeoutSeconds = 60.0;
    // The pause a finished layer gets before the next one appears, as the panel's star takes.
    static constexpr float kLayerRevealDelay = 0.5f;

    // Puts a runner for `levelName` on its own node of the current scene.
    static LevelRunner* OpenLevel(const std::string& levelName, bool standInForPanel = true);
    // Runs just before the level is set up, so the windows can take their places (the gameplay
    // panel must be shown to hear the level start); none while no windows exist.
    std::function<void()> beforeSetUp;
    // Runs when a set-up failed half-way, to put the pack list back in front.
    std::function<void()> onGiveUp;

    std::string levelName;
    bool standInForPanel = true;
    // Where the name came from, for the report: "--level" or the link.
    std::string origin = "--level";
    // A link's level that cannot be opened is ignored; a flag's makes Failed() true.
    bool failsRun = true;

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    // The flag's level could not be opened (unknown name, a pack that does not build, a boot that
    // hung).
    bool Failed() const { return failed_; }

private:
    Task<> OpenAsync();
    // Reports the level; the player stays on the pack list.
    void Fail(const std::string& why);
    // Undoes a set-up that failed half-way: the loading cover goes, the pack list is in front.
    void BackToPackList();
    void OnTileLayerFinshed(MapType type);

    bool started_ = false;
    bool failed_ = false;
    double startTime_ = 0;
};
