#pragma once
// A text that carries a key instead of words: it shows the current language's text for the key
// in the Text of its node, and reads it again when the language changes.
#include "engine/core/Component.h"
#include "localization/LocalizationTextKey.h"

#include <memory>
#include <string>

class LocalizationText : public ComponentOf<LocalizationText>
{
public:
    LocalizationText();
    // A copy keeps the key; it shows its text once enabled.
    LocalizationText(const LocalizationText& other);

    const std::string& keyString() const { return m_Key->keyString(); }
    // Trims the key and shows its text at once.
    void keyString(const std::string& key) { m_Key->keyString(key); }
    // The current language's text for the key, or the key itself.
    std::string text() const { return m_Key->text(); }

    void OnEnable() override { m_Key->OnEnable(); }
    void OnDisable() override { m_Key->OnDisable(); }
    bool WantsUpdate() const override { return false; }

private:
    void SetText(const std::string& value);

    // Subscribed by address, so it stays put when the component is copied.
    std::unique_ptr<LocalizationTextKey> m_Key;
};
