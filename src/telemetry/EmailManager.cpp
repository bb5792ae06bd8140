#include "telemetry/EmailManager.h"

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "shell/BuildSettings.h"
#include "telemetry/NetworkUtils.h"

std::string EmailManager::MyEscapeURL(const std::string& text)
{
    // Percent-encoding never writes "+" for a space, so mail clients cannot misread one.
    return NetworkUtils::PercentEncode(text);
}

std::string EmailManager::MailUrl(const std::string& address, const std::string& subject,
                                  const std::string& body)
{
    return "mailto:" + address + "?subject=" + MyEscapeURL(subject) + "&body=" + MyEscapeURL(body);
}

bool EmailManager::OpenMail(const std::string& subject, const std::string& body)
{
    const std::string& address = BuildSettings::Instance().feedback_mail;
    if (address.empty())
    {
        Log::Error("feedback mail address not configured");
        return false;
    }
    bool opened = Application::OpenURL(MailUrl(address, subject, body));
    if (!opened)
        Log::Warning("the mail composer could not be opened");
    return opened;
}

bool EmailManager::SendEmail_OP()
{
    return OpenMail(kSubject, kBody);
}

bool EmailManager::SendEmail()
{
    return OpenMail("[USERFEED]Android Test Feedback", "We will get your suggestion!");
}

bool EmailManager::openAPPinMarket()
{
    const std::string& store = BuildSettings::Instance().store_url;
    if (store.empty())
    {
        Log::Error("store listing not configured");
        return false;
    }
    return Application::OpenURL(store);
}
