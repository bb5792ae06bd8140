#pragma once
// Facts about the running application and the hooks of its life cycle. The backend in use
// (window or headless) provides the services; the game reads them here and never talks to the
// platform itself.
#include "engine/core/Event.h"

#include <cstdint>
#include <string>
#include <vector>

class PlatformServices
{
public:
    virtual ~PlatformServices() = default;
    virtual std::string PlatformName() const = 0; // "desktop", "headless", "android", "ios"
    virtual bool IsMobile() const { return false; }
    // Preferred language of the device as an IETF tag such as "en-US" or "zh-Hans-CN".
    virtual std::string SystemLanguage() const = 0;
    virtual bool OpenURL(const std::string& url) = 0;
    virtual void SetTargetFrameRate(int framesPerSecond) = 0;
    virtual int ScreenWidth() const = 0;
    virtual int ScreenHeight() const = 0;
    // Hands a file made for the player (a picture to share) over to them: a desktop keeps it in
    // their pictures folder, a browser downloads it. Answers where it went, to tell them; empty
    // with `error` set when it could not be kept.
    virtual std::string SaveFileForPlayer(const std::string& name, const std::vector<std::uint8_t>& bytes,
                                          std::string& error);
    // Whether the player can be asked for a file of theirs with a chooser (a browser page, which
    // nothing is dropped on from a phone). Not offered on a desktop, where files are dropped.
    virtual bool CanPickFileForPlayer() const { return false; }
    // Opens the chooser for one file of the types `accept` names (such as "image/png"). Call it
    // while handling the player's tap: browsers open choosers only then. The chosen file comes
    // later, as a dropped file does (InputState::DroppedFiles); nothing comes if the player
    // cancels. False when no chooser is offered.
    virtual bool PickFileForPlayer(const std::string& accept)
    {
        (void)accept;
        return false;
    }
};

class Application
{
public:
    // Answers the services it replaced.
    static PlatformServices* SetServices(PlatformServices* services);
    static PlatformServices* Services();

    static std::string platform();
    static bool isMobilePlatform();
    static std::string systemLanguage();
    static bool OpenURL(const std::string& url);
    static std::string SaveFileForPlayer(const std::string& name, const std::vector<std::uint8_t>& bytes,
                                         std::string& error);
    static bool canPickFileForPlayer();
    static bool PickFileForPlayer(const std::string& accept);
    static int targetFrameRate();
    static void setTargetFrameRate(int framesPerSecond);
    static int screenWidth();
    static int screenHeight();
    static std::string version();

    // Where the player's data lives; set once by the program at start-up.
    static const std::string& persistentDataPath();
    static void setPersistentDataPath(std::string path);
    // A language chosen on the command line wins over the device's.
    static void setLanguageOverride(std::string language);

    // True inside the authoring tools, where builds run at once and packs are not catalogued.
    static bool isEditor();
    static void setIsEditor(bool editor);

    // App to background (true) and back (false); the backends raise it.
    static Event<bool>& OnApplicationPause();
    // The run ends normally: window closed, signal, or the end of a headless run.
    static Event<>& OnApplicationQuit();
    // The screen took a new size in pixels (a resized window, a turned phone, a headless resize);
    // raised at the start of the frame that first has it, before anything lays out or draws.
    static Event<int, int>& OnScreenSizeChanged();
};
