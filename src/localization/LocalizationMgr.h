#pragma once
// Every text the player reads, per language and key; the language follows the device.
#include "engine/core/Event.h"
#include "localization/LanguageName.h"
#include "localization/SystemLanguage.h"

#include <map>
#include <optional>
#include <string>
#include <unordered_map>

class LocalizationMgr
{
public:
    // Raised to make every visible localized text read its text again.
    static inline Event<> OnLocalLize;

    static void AddLanguage(const std::string& LanguageType, const std::string& key,
                            const std::string& value);
    // The current language's text, or none (logged).
    static std::optional<std::string> GetString(const std::string& key);

    // Chooses the language from Application::systemLanguage(). The boot passes true, which never
    // refreshes texts on screen.
    static void CheckSystemLanguage(bool isFirst);
    static void ChangeLanguage(LanguageName language);
    static const std::string& GetCurrentLanguageName();
    static LanguageName GetCurrentLanguageType();
    // True once any text has been registered.
    static bool IsInit();
    // Drops every text; the chosen language stays.
    static void Clear();
    // Back to the state of a fresh launch: no texts, "c_chs", no device language seen; for tests.
    static void Reset();

private:
    static inline std::map<std::string, std::unordered_map<std::string, std::string>> m_AllLanguage;
    static inline std::string currentLanguageName = "c_chs";
    static inline SystemLanguage currentSysLanguage = SystemLanguage::Unknown;
};
