#pragma once
// The key side of a localized text widget: the widget holds a key and shows the current
// language's text for it through the setter it hands in.
#include <functional>
#include <string>

class LocalizationTextKey
{
public:
    using TextSetter = std::function<void(const std::string&)>;

    explicit LocalizationTextKey(TextSetter setText);
    ~LocalizationTextKey();
    // Subscribed by address, so the object stays where it was made.
    LocalizationTextKey(const LocalizationTextKey&) = delete;
    LocalizationTextKey& operator=(const LocalizationTextKey&) = delete;

    const std::string& keyString() const { return m_KeyString; }
    // Trims the key and shows its text at once.
    void keyString(const std::string& key);
    // The current language's text for the key, or the key itself.
    std::string text() const;

    // The widget calls these from its own enable and disable hooks; enabling shows the text.
    void OnEnable();
    void OnDisable();

    static std::string Trim(const std::string& text);

private:
    void OnLocalLize();

    std::string m_KeyString;
    TextSetter setText_;
    bool subscribed_ = false;
};
