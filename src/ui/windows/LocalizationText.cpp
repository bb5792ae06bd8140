/*
 * Passes the text that m_Key delivers to the Text on the component's node; each instance owns a
 * key whose callback captures that instance, so a copy builds its own.
 */
#include "ui/windows/LocalizationText.h"

#include "engine/core/Node.h"
#include "engine/ui/Text.h"

LocalizationText::LocalizationText()
    : m_Key(std::make_unique<LocalizationTextKey>([this](const std::string& value) { SetText(value); }))
{
}

LocalizationText::LocalizationText(const LocalizationText& other)
    : ComponentOf<LocalizationText>(other),
      m_Key(std::make_unique<LocalizationTextKey>([this](const std::string& value) { SetText(value); }))
{
    // The copy has no node yet, so this only keeps the key.
    m_Key->keyString(other.keyString());
}

void LocalizationText::SetText(const std::string& value)
{
    // Without a node or a Text the value is dropped.
    if (Node* node = GetNode())
        if (Text* label = node->GetComponent<Text>())
            label->text = value;
}
