/*
 * Registers window components under the names prefab files use, with the readers for their fields,
 * and sets two hooks: the feedback click's sound and the window shown for loading. RegisterWindows
 * runs the component part on the shared registry, then installs the loading window's factory.
 * Plain values are read from the JSON alone, while references to other components go through a
 * reader that also receives a PrefabScope to find them in.
 */
#include "ui/windows/RegisterWindows.h"

#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/PrefabError.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UISprites.h"
#include "shell/base/TransitionMgr.h"
#include "telemetry/EmailManager.h"
#include "ui/framework/UIManager.h"
#include "ui/windows/HouseAnimation.h"
#include "ui/windows/LocalizationText.h"
#include "ui/windows/OnJumpLink.h"
#include "ui/windows/Panel_Load.h"
#include "ui/windows/Switch.h"
#include "ui/windows/TipItem.h"
#include "ui/windows/WindowSound.h"

#include <nlohmann/json.hpp>

using nlohmann::json;

namespace
{
// A missing key gives null, so the reference is optional. A key that is present is looked up in
// the scope, and the returned pointer does not own the component.
template <typename T>
T* ReadRef(const json& f, const char* key, const PrefabScope& scope)
{
    if (!f.contains(key))
        return nullptr;
    return &scope.FindComponent<T>(f[key].get<std::string>());
}

void ReadHouse(HouseAnimation& h, const json& f)
{
    const std::string atlas = f.value("atlas", std::string(UISprites::kDefaultAtlas));
    // Frames are appended in the order listed; a missing list adds none, and an unknown name
    // throws.
    for (const json& name : f.value("frames", json::array()))
    {
        auto sprite = UISprites::Get(atlas, name.get<std::string>());
        if (!sprite)
            throw PrefabError("the frame \"" + name.get<std::string>() + "\" is not in the atlas " + atlas);
        h.frames.push_back(std::move(sprite));
    }
    // The component's current values serve as the fallbacks, so fields left out of the prefab keep
    // their defaults.
    h.framesPerSecond = f.value("framesPerSecond", h.framesPerSecond);
    h.hopHeight = f.value("hopHeight", h.hopHeight);
    h.hopsPerSecond = f.value("hopsPerSecond", h.hopsPerSecond);
}
} // namespace

void RegisterWindowComponents(ComponentRegistry& registry)
{
    registry.Register<LocalizationText>("LocalizationText", [](LocalizationText& t, const json& f)
                                        { t.keyString(f.value("key", std::string())); });
    registry.Register<TipItem>(
        "TipItem", [](TipItem& t, const json& f) { t.NeedUpdateInfo = f.value("NeedUpdateInfo", false); },
        [](TipItem& t, const json& f, const PrefabScope& scope)
        { t.contentNum = ReadRef<Text>(f, "contentNum", scope); });
    // The plain-value reader is left empty because both fields read here are references.
    registry.Register<Switch>("Switch", {},
                              [](Switch& s, const json& f, const PrefabScope& scope)
                              {
                                  s.ONbg = ReadRef<UIImage>(f, "ONbg", scope);
                                  s.Btn_Switch = ReadRef<UIImage>(f, "Btn_Switch", scope);
                              });
    registry.Register<OnJumpLink>("OnJumpLink", [](OnJumpLink& l, const json& f)
                                  { l.Link = f.value("Link", std::string()); });
    registry.Register<HouseAnimation>("HouseAnimation", ReadHouse);
    // An EmailManager entry that is already in the registry is kept as it is.
    if (!registry.Find("EmailManager"))
        registry.Register<EmailManager>("EmailManager");
    // The feedback click obeys the sound switch like every window's buttons.
    EmailManager::PlayClickSound = [] { WindowSound::PlaySound("button"); };
}

void RegisterWindows()
{
    RegisterWindowComponents(ComponentRegistry::Shared());
    // UIManager is asked for only when the factory is called, not while it is being installed.
    TransitionMgr::SetLoadingWindowFactory([]() -> LoadingEffect*
                                           { return UIManager::Instance()->ShowWindow<Panel_Load>(); });
}
