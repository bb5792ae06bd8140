#pragma once
// The boot component: brings every subsystem up one step per frame, hands the pointer to the
// subsystems that want it each frame, and saves progress when the app pauses or quits.
#include "engine/async/Task.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"

class AnalyticsService;
struct LaunchOptions;

class GameStart : public ComponentOf<GameStart>
{
public:
    // Where analytics events go; the program sets it before the scene starts (none: events
    // stay cached for the run).
    static inline AnalyticsService* analyticsService = nullptr;
    // The run's command line (advert mode, deep link); none in tests.
    static inline const LaunchOptions* launchOptions = nullptr;

    // Run in frames with pointer activity that is not over the user interface.
    static inline Event<> OnInputUpate;
    // Run every frame.
    static inline Event<> OnTutorialUpdate;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void OnApplicationPause(bool pause);
    void OnApplicationQuit();

    Task<> GameInitAsync();
    void GameActive();

    bool BootFinished() const { return bootFinished_; }

private:
    void OnRemoteConfigEnd();
    void OnLoadingHidden();
    void DispatchInput();

    bool bootFinished_ = false;
};
