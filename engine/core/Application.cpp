/*
 * Answers the game's questions about its surroundings from process-wide state: one installed
 * services pointer and a few settings kept beside it. Platform calls go through that pointer;
 * without one they fall back to fixed answers or report failure, so callers need no check of their
 * own. The pointer is not owned, so whoever installs services must keep them alive until they are
 * replaced.
 */
#include "engine/core/Application.h"

#include <utility>

namespace
{
PlatformServices* g_services = nullptr;
int g_targetFrameRate = -1;
std::string g_dataPath;
std::string g_languageOverride;
bool g_isEditor = false;
} // namespace

#ifndef ISO_VERSION
#define ISO_VERSION "0.1.0"
#endif

PlatformServices* Application::SetServices(PlatformServices* services)
{
    // The old pointer goes back to the caller, who can reinstall it later; null is accepted and
    // returns the queries to their fallbacks.
    return std::exchange(g_services, services);
}
PlatformServices* Application::Services()
{
    return g_services;
}
std::string Application::platform()
{
    return g_services ? g_services->PlatformName() : "headless";
}
bool Application::isMobilePlatform()
{
    return g_services && g_services->IsMobile();
}
std::string Application::systemLanguage()
{
    // Empty means no override, so setting an empty string brings the device's language back.
    if (!g_languageOverride.empty())
        return g_languageOverride;
    return g_services ? g_services->SystemLanguage() : "en";
}
bool Application::OpenURL(const std::string& url)
{
    return g_services && g_services->OpenURL(url);
}
std::string PlatformServices::SaveFileForPlayer(const std::string&, const std::vector<std::uint8_t>&,
                                                std::string& error)
{
    error = "this platform keeps no files for the player";
    return {};
}
std::string Application::SaveFileForPlayer(const std::string& name, const std::vector<std::uint8_t>& bytes,
                                           std::string& error)
{
    if (!g_services)
    {
        error = "no platform to keep files";
        return {};
    }
    return g_services->SaveFileForPlayer(name, bytes, error);
}
bool Application::canPickFileForPlayer()
{
    return g_services && g_services->CanPickFileForPlayer();
}
bool Application::PickFileForPlayer(const std::string& accept)
{
    return g_services && g_services->PickFileForPlayer(accept);
}
int Application::targetFrameRate()
{
    return g_targetFrameRate;
}
void Application::setTargetFrameRate(int framesPerSecond)
{
    // Stored even without services, so the getter still answers it; SetServices does not pass it
    // on to a backend installed later.
    g_targetFrameRate = framesPerSecond;
    if (g_services)
        g_services->SetTargetFrameRate(framesPerSecond);
}
int Application::screenWidth()
{
    return g_services ? g_services->ScreenWidth() : 1080;
}
int Application::screenHeight()
{
    return g_services ? g_services->ScreenHeight() : 1920;
}
std::string Application::version()
{
    return ISO_VERSION;
}
const std::string& Application::persistentDataPath()
{
    return g_dataPath;
}
void Application::setPersistentDataPath(std::string path)
{
    g_dataPath = std::move(path);
}
void Application::setLanguageOverride(std::string language)
{
    g_languageOverride = std::move(language);
}
bool Application::isEditor()
{
    return g_isEditor;
}
void Application::setIsEditor(bool editor)
{
    g_isEditor = editor;
}
Event<bool>& Application::OnApplicationPause()
{
    // Built on the first call, so static initialisers elsewhere can subscribe in whatever order
    // they run.
    static Event<bool> event;
    return event;
}
Event<>& Application::OnApplicationQuit()
{
    static Event<> event;
    return event;
}
Event<int, int>& Application::OnScreenSizeChanged()
{
    static Event<int, int> event;
    return event;
}
