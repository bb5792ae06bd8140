#pragma once
// Opens one level for painting as soon as the boot has finished, as a tap on the world map would: for
// `--level NAME`. Until the gameplay panel takes it over, it also reveals each next layer when one
// is finished and starts the replay after the last.
#include "engine/async/Task.h"
#include "engine/core/Component.h"
#include "shell/MapType.h"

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
    static inline std::function<void()> beforeSetUp;

    std::string levelName;
    bool standInForPanel = true;

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    // The level could not be opened (unknown name, a pack that does not build, a boot that hung).
    bool Failed() const { return failed_; }

private:
    Task<> OpenAsync();
    void Fail(const std::string& why);
    void OnTileLayerFinshed(MapType type);

    bool started_ = false;
    bool failed_ = false;
    double startTime_ = 0;
};
