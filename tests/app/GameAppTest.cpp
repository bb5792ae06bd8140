/*
 * Runs the whole game headless inside a program that has already installed its own services, and
 * checks that those are back in place afterwards. OuterHooks plays that program: it sets the
 * process-wide hooks when made and clears them when destroyed. The test makes it before each run,
 * runs GameApp once to the end and once into an early failure, and then compares every hook with
 * what OuterHooks had set.
 */
#include "app/GameApp.h"
#include "engine/audio/Audio.h"
#include "engine/audio/SilentAudioDevice.h"
#include "engine/backend/headless/HeadlessPlatform.h"
#include "engine/core/Application.h"
#include "engine/services/AnalyticsService.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/ui/FontRasterizer.h"
#include "shell/boot/GameStart.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <memory>
#include <string>

#include <unistd.h>

namespace
{
struct BlankFonts : FontRasterizer
{
    Image Render(const TextRasterRequest&) override { return {}; }
};

struct NoAnalytics : AnalyticsService
{
    void CheckDependencies(std::function<void(bool ready)> onDone) override { onDone(true); }
    void LogEvent(const std::string&, const AnalyticsParams&) override {}
    void SetUserProperty(const std::string&, const std::string&) override {}
};

// Does nothing when called; its address is what the test recognises.
void OuterSignalHandler(int) {}

// Whatever an embedding program had installed before the game ran.
struct OuterHooks
{
    KeyValueStore store;
    HeadlessPlatform services{HeadlessOptions{}};
    std::shared_ptr<FontRasterizer> fonts = std::make_shared<BlankFonts>();
    AudioDevice* audio = nullptr;
    NoAnalytics analytics;
    LaunchOptions options;

    OuterHooks()
    {
        KeyValueStore::SetShared(&store);
        Application::SetServices(&services);
        FontRasterizer::SetCurrent(fonts);
        auto device = std::make_unique<SilentAudioDevice>();
        // The address is kept before ownership moves to Audio, so that the device can be
        // recognised after the run.
        audio = device.get();
        Audio::SetDevice(std::move(device));
        GameStart::analyticsService = &analytics;
        GameStart::launchOptions = &options;
        std::signal(SIGINT, OuterSignalHandler);
        std::signal(SIGTERM, OuterSignalHandler);
    }
    // The body runs before the members are destroyed, so the hooks are cleared while the objects
    // they point at still exist.
    ~OuterHooks()
    {
        std::signal(SIGINT, SIG_DFL);
        std::signal(SIGTERM, SIG_DFL);
        GameStart::launchOptions = nullptr;
        GameStart::analyticsService = nullptr;
        Audio::SetDevice(nullptr);
        FontRasterizer::SetCurrent(nullptr);
        Application::SetServices(nullptr);
        KeyValueStore::SetShared(nullptr);
    }
};

// std::signal reports the current handler only by replacing it, so the expected one is installed
// and the previous one compared. If they differ, the expected handler stays in place afterwards.
bool SignalHandledBy(int signal, void (*handler)(int))
{
    void (*current)(int) = std::signal(signal, handler);
    return current == handler;
}
} // namespace

// A run puts back every process-wide hook it found, whether it ran its frames or stopped early.
TEST(GameAppTest, RunPutsBackTheProcessHooksItFound)
{
    struct Case
    {
        const char* name;
        const char* inputFile;
        int exitCode;
    };
    const Case cases[] = {
        {"a run of frames", "", 0},
        {"no platform to run on", "/nonexistent/isopaint-input.txt", GameApp::kExitRunFailed},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const std::filesystem::path data =
            std::filesystem::temp_directory_path() / ("isopaint-app-hooks-" + std::to_string(getpid()));
        // Both cases use the same folder name, so it is emptied first and each run starts without
        // saved data.
        std::filesystem::remove_all(data);
        // Made anew for each case and before the run, so that a hook lost in one case cannot
        // affect the next.
        OuterHooks outer;
        LaunchOptions options;
        std::string error;
        ASSERT_TRUE(
            LaunchOptionsParser::Parse({"--headless", "--fixed-dt", "0.016666", "--frames", "30",
                                        "--data-dir", data.string(), "--resources", ISO_RESOURCES_DIR},
                                       options, error))
            << error;
        // Set after parsing, so the two cases differ in this one option alone.
        options.inputFile = c.inputFile;

        EXPECT_EQ(GameApp(options, "isopaint").Run(), c.exitCode);

        // Addresses are compared, not contents: an equal but different object would mean the hook
        // was not put back.
        EXPECT_EQ(&KeyValueStore::Shared(), &outer.store);
        EXPECT_EQ(Application::Services(), &outer.services);
        EXPECT_EQ(FontRasterizer::Current(), outer.fonts.get());
        EXPECT_EQ(Audio::DeviceOrNull(), outer.audio);
        EXPECT_EQ(GameStart::analyticsService, &outer.analytics);
        EXPECT_EQ(GameStart::launchOptions, &outer.options);
        EXPECT_TRUE(SignalHandledBy(SIGINT, OuterSignalHandler));
        EXPECT_TRUE(SignalHandledBy(SIGTERM, OuterSignalHandler));
        std::filesystem::remove_all(data);
    }
}
