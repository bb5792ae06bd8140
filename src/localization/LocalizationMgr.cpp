/*
 * Holds the game's texts by language and key and decides which language is read. AddLanguage fills
 * the table, CheckSystemLanguage or ChangeLanguage sets the current language, and GetString looks
 * there first and then in English. The state is static and shared by the whole program, and no
 * lock guards it. Listeners on OnLocalLize are told to read their texts again when a later check
 * sees a new device language.
 */
#include "localization/LocalizationMgr.h"

#include "engine/core/Application.h"
#include "engine/core/Log.h"

namespace
{
// Hebrew has no texts and keeps whatever language was chosen before.
std::optional<LanguageName> LanguageFor(SystemLanguage language)
{
    switch (language)
    {
    // A device that gives Chinese without a script or region gets the simplified texts.
    case SystemLanguage::Chinese:
    case SystemLanguage::ChineseSimplified:
        return LanguageName::c_chs;
    case SystemLanguage::ChineseTraditional:
        return LanguageName::c_cht;
    case SystemLanguage::French:
        return LanguageName::c_french;
    case SystemLanguage::Indonesian:
        return LanguageName::c_indonesia;
    case SystemLanguage::Japanese:
        return LanguageName::c_japanese;
    case SystemLanguage::Korean:
        return LanguageName::c_korean;
    case SystemLanguage::Portuguese:
        return LanguageName::c_portuguese;
    case SystemLanguage::Russian:
        return LanguageName::c_russian;
    case SystemLanguage::Spanish:
        return LanguageName::c_spanish;
    case SystemLanguage::Thai:
        return LanguageName::c_thai;
    case SystemLanguage::Vietnamese:
        return LanguageName::c_vietnamese;
    case SystemLanguage::Hebrew:
        return std::nullopt;
    // Unknown, Other and languages without texts of their own end up here.
    default:
        return LanguageName::c_english;
    }
}
} // namespace

void LocalizationMgr::AddLanguage(const std::string& LanguageType, const std::string& key,
                                  const std::string& value)
{
    auto found = m_AllLanguage.find(LanguageType);
    if (found == m_AllLanguage.end())
    {
        found = m_AllLanguage.emplace(LanguageType, std::unordered_map<std::string, std::string>()).first;
        Log::Info("获取配置表语言类型" + LanguageType);
    }
    // emplace does not overwrite, so the first text for a key stays and the later one is only
    // reported.
    if (!found->second.emplace(key, value).second)
        Log::Warning("重复添加了语言key值-->key:" + key + ",value:" + value);
}

// The result points into the table and becomes invalid once Clear or Reset empties it.
const std::string* LocalizationMgr::Find(const std::string& language, const std::string& key)
{
    const auto texts = m_AllLanguage.find(language);
    if (texts == m_AllLanguage.end())
        return nullptr;
    const auto text = texts->second.find(key);
    // An empty cell in the sheet is a translation nobody has written yet.
    return text == texts->second.end() || text->second.empty() ? nullptr : &text->second;
}

std::optional<std::string> LocalizationMgr::GetString(const std::string& key)
{
    // A text widget whose key is filled in later asks with an empty key; that is no missing text.
    if (key.empty())
        return std::nullopt;
    if (const std::string* text = Find(currentLanguageName, key))
        return *text;
    // An untranslated text reads better in English than as its key; the warning is given once so
    // a text redrawn every frame does not flood the log.
    if (const std::string* english = Find(std::string(FallbackLanguage), key))
    {
        // The set remembers language and key together, so the same key warns again after a switch
        // to another language.
        if (warnedFallbacks_.emplace(currentLanguageName, key).second)
            Log::Warning("text key \"{0}\" has no {1} text; showing its {2} text", key, currentLanguageName,
                         FallbackLanguage);
        return *english;
    }
    Log::Error(key + " 当前语言没有配置");
    return std::nullopt;
}

void LocalizationMgr::CheckSystemLanguage(bool isFirst)
{
    const SystemLanguage device = SystemLanguageFromTag(Application::systemLanguage());
    Log::Info("检测到当前的系统语言是{0}", SystemLanguageText(device));
    // This runs on each check, so a language set by ChangeLanguage is replaced here even if the
    // device language is the same as before.
    if (const auto language = LanguageFor(device))
        currentLanguageName = std::string(LanguageNameText(*language));
    if (device != currentSysLanguage)
    {
        // Stored before the event, so listeners run with both the device language and the text
        // language already up to date.
        currentSysLanguage = device;
        if (!isFirst)
        {
            Log::Info("检测到需要动态切换语言" + currentLanguageName);
            OnLocalLize.Invoke();
        }
    }
}

// Does not raise OnLocalLize, so texts already on screen stay until they are read again.
void LocalizationMgr::ChangeLanguage(LanguageName language)
{
    currentLanguageName = std::string(LanguageNameText(language));
}

const std::string& LocalizationMgr::GetCurrentLanguageName()
{
    return currentLanguageName;
}

LanguageName LocalizationMgr::GetCurrentLanguageType()
{
    // The name is parsed back into the enum; one that matches no language counts as English.
    return TryParseLanguageName(currentLanguageName).value_or(LanguageName::c_english);
}

bool LocalizationMgr::IsInit()
{
    return !m_AllLanguage.empty();
}

void LocalizationMgr::Clear()
{
    m_AllLanguage.clear();
    // Forgetting the warnings lets a newly loaded table report its missing translations again.
    warnedFallbacks_.clear();
}

void LocalizationMgr::Reset()
{
    m_AllLanguage.clear();
    warnedFallbacks_.clear();
    currentLanguageName = "c_chs";
    currentSysLanguage = SystemLanguage::Unknown;
}
