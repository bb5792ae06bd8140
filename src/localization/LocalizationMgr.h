#pragma once
// Every text the player reads, per language and key; the language follows the device.
#include "engine/core/Event.h"
#include "localization/LanguageName.h"
#include "localization/SystemLanguage.h"

#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>

class LocalizationMgr
{
public:
    // Raised to make every visible localized text read its text again.
    static inline Event<> OnLocalLize;

    static void AddLanguage(const std::string& LanguageType, const std::string& key,
                            const std::string& value);
    // The language whose text stands in for a missing translation.
    static constexpr std::string_view FallbackLanguage = "c_english";

    // The current language's text; a key it lacks (or leaves empty) gets the English text with a
    // warning once per key and language; a key without any text gets none (logged).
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
    static const std::string* Find(const std::string& language, const std::string& key);

    static inline std::map<std::string, std::unordered_map<std::string, std::string>> m_AllLanguage;
    static inline std::string currentLanguageName = "c_chs";
    static inline SystemLanguage currentSysLanguage = SystemLanguage::Unknown;
    static inline std::set<std::pair<std::string, std::string>> warnedFallbacks_; // language, key
};
