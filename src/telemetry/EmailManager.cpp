/*
 * Builds a mailto address from the configured feedback address and hands it to the platform, and
 * opens the store listing in the same way. Awake connects the child button to SendEmail_OP and
 * OnDestroy disconnects it. Both senders go through OpenMail, which checks the address again,
 * since they are public and can be called without the button.
 */
#include "telemetry/EmailManager.h"

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/ui/Button.h"
#include "shell/base/BuildSettings.h"
#include "telemetry/NetworkUtils.h"

std::string EmailManager::MyEscapeURL(const std::string& text)
{
    // Percent-encoding never writes "+" for a space, so mail clients cannot misread one.
    return NetworkUtils::PercentEncode(text);
}

std::string EmailManager::MailUrl(const std::string& address, const std::string& subject,
                                  const std::string& body)
{
    // Only subject and body are escaped, so "a&b" becomes "a%26b" and cannot start another mail
    // field; the address goes in as configured.
    return "mailto:" + address + "?subject=" + MyEscapeURL(subject) + "&body=" + MyEscapeURL(body);
}

Button* EmailManager::FeedbackButton() const
{
    Node* child = GetNode() ? GetNode()->Find("Button") : nullptr;
    return child ? child->GetComponent<Button>() : nullptr;
}

void EmailManager::Awake()
{
    // The node that holds this component is deactivated, not just the child; the click handler is
    // still bound below.
    if (BuildSettings::Instance().feedback_mail.empty())
    {
        Log::Warning("feedback mail address not configured; the feedback button is hidden");
        GetNode()->SetActive(false);
    }
    if (Button* button = FeedbackButton())
        button->onClick.Add(this, &EmailManager::SendEmail_OP);
    else
        Log::Warning("EmailManager has no child \"Button\"");
}

void EmailManager::OnDestroy()
{
    if (Button* button = FeedbackButton())
        button->onClick.Remove(this, &EmailManager::SendEmail_OP);
}

void EmailManager::OpenMail(const std::string& subject, const std::string& body)
{
    const std::string& address = BuildSettings::Instance().feedback_mail;
    if (address.empty())
    {
        Log::Error("feedback mail address not configured");
        return;
    }
    if (!Application::OpenURL(MailUrl(address, subject, body)))
        Log::Warning("the mail composer could not be opened");
}

void EmailManager::SendEmail_OP()
{
    OpenMail(kSubject, kBody);
    // Plays even when the mail could not be opened.
    if (PlayClickSound)
        PlayClickSound();
}

void EmailManager::SendEmail()
{
    // Unlike the button's handler, this uses its own fixed texts and plays no sound.
    OpenMail("[USERFEED]Android Test Feedback", "We will get your suggestion!");
}

void EmailManager::openAPPinMarket()
{
    const std::string& store = BuildSettings::Instance().store_url;
    if (store.empty())
    {
        Log::Error("store listing not configured");
        return;
    }
    if (!Application::OpenURL(store))
        Log::Warning("the store listing could not be opened");
}
