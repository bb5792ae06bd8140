#pragma once
// The boot component: brings every subsystem up one step per frame, hands the pointer to the
// subsystems that want it each frame, and saves progress when the app pauses or quits.
#include "engine/async/Task.h"
#include "engine/core/Component.h"
#include "engine/input/Input.h"
#include "shell/base/FrameInput.h"
#include "shell/boot/BootError.h"

#include <optional>
#include <string>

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

    // A headless run shows a failed boot this long, then ends.
    static constexpr double kHeadlessFailureSeconds = 1.0;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // What the boot hands out every frame, and what tests that drive the pointer call as the boot
    // would: a frame in which the primary pointer went down, is held or went up goes to
    // FrameInput::OnInputUpate, unless it is over the interface (on a phone, unless any touch is).
    static void DispatchInput()
    {
        if (Input::PointerForWorld())
            FrameInput::OnInputUpate.Invoke();
    }
    // DispatchInput, then the tutorial's waits.
    static void DispatchFrame()
    {
        DispatchInput();
        if (!FrameInput::OnTutorialUpdate.Empty())
            FrameInput::OnTutorialUpdate.Invoke();
    }

    void OnApplicationPause(bool pause);
    void OnApplicationQuit();

    Task<> GameInitAsync();
    // Shows the first windows; throws BootError when one cannot be made from its resource.
    void GameActive();

    bool BootFinished() const { return bootFinished_; }
    // Why the game could not start ("resource: what is wrong"); empty while nothing failed.
    const std::string& BootFailure() const { return failure_; }

private:
    // Stops the boot for good, logs why and puts the failure screen over everything.
    void FailBoot(const BootError& error);
    void OnRemoteConfigEnd();
    void OnLoadingHidden();

    bool bootFinished_ = false;
    std::string failure_;
    double failedAt_ = 0;
    // A failure while the component wakes, shown once the scene runs.
    std::optional<BootError> awakeFailure_;
};
