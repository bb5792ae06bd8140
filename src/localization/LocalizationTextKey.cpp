/*
 * Ties a text key to a widget's setter. Setting the key or enabling the widget pushes the text at
 * once; while enabled, the object also listens to LocalizationMgr::OnLocalLize and pushes the text
 * again when the language changes.
 */
#include "localization/LocalizationTextKey.h"

#include "localization/LocalizationMgr.h"

#include <array>
#include <string_view>

namespace
{
// Designers paste keys from spreadsheets, which brings in no-break and ideographic spaces too.
constexpr std::array<std::string_view, 8> Spaces{" ",  "\t", "\n",       "\r",
                                                 "\v", "\f", "\xC2\xA0", "\xE3\x80\x80"};

// Returns the length in bytes, not characters: the no-break space takes two bytes and the
// ideographic space three. Zero means there is nothing to strip.
size_t LeadingSpace(std::string_view text)
{
    for (auto space : Spaces)
        if (text.starts_with(space))
            return space.size();
    return 0;
}
size_t TrailingSpace(std::string_view text)
{
    for (auto space : Spaces)
        if (text.ends_with(space))
            return space.size();
    return 0;
}
} // namespace

LocalizationTextKey::LocalizationTextKey(TextSetter setText) : setText_(std::move(setText)) {}

// The event holds this object's address, so the subscription has to end before the object does.
LocalizationTextKey::~LocalizationTextKey()
{
    OnDisable();
}

std::string LocalizationTextKey::Trim(const std::string& text)
{
    std::string_view view = text;
    // Strips one space per round, so mixed runs go too: an ideographic space and a blank before
    // "Help" take off 3 bytes, then 1. An empty view matches no entry, which ends the loop.
    while (size_t n = LeadingSpace(view))
        view.remove_prefix(n);
    while (size_t n = TrailingSpace(view))
        view.remove_suffix(n);
    return std::string(view);
}

void LocalizationTextKey::keyString(const std::string& key)
{
    m_KeyString = Trim(key);
    if (setText_)
        setText_(text());
}

std::string LocalizationTextKey::text() const
{
    return LocalizationMgr::GetString(m_KeyString).value_or(m_KeyString);
}

void LocalizationTextKey::OnEnable()
{
    m_KeyString = Trim(m_KeyString);
    // The flag keeps repeated enabling from subscribing twice.
    if (!subscribed_)
    {
        LocalizationMgr::OnLocalLize.Add(this, &LocalizationTextKey::OnLocalLize);
        subscribed_ = true;
    }
    // A widget shown for the first time reads its text here; later changes come by OnLocalLize.
    if (setText_)
        setText_(text());
}

void LocalizationTextKey::OnDisable()
{
    if (subscribed_)
    {
        LocalizationMgr::OnLocalLize.Remove(this, &LocalizationTextKey::OnLocalLize);
        subscribed_ = false;
    }
}

void LocalizationTextKey::OnLocalLize()
{
    // A key without a text is shown as an empty string here, whereas text() gives the key itself.
    if (setText_)
        setText_(LocalizationMgr::GetString(m_KeyString).value_or(std::string()));
}
