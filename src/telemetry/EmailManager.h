#pragma once
// The feedback button of the settings: opens the mail composer addressed to the feedback
// address, or the game's store listing.
#include "engine/core/Component.h"

#include <string>

class EmailManager : public ComponentOf<EmailManager>
{
public:
    static constexpr const char* kSubject = "邮件预设主题";
    static constexpr const char* kBody = "邮件预设内容";

    // Opens "mailto:" with the preset subject and body. False when no address is set or the
    // platform could not open it.
    bool SendEmail_OP();
    bool SendEmail();
    // Opens the store listing of the build settings.
    bool openAPPinMarket();

    // The mail address form of `address` with `subject` and `body`.
    static std::string MailUrl(const std::string& address, const std::string& subject,
                               const std::string& body);
    // Percent-escapes every reserved byte; spaces become "%20", never "+".
    static std::string MyEscapeURL(const std::string& text);

    bool WantsUpdate() const override { return false; }

private:
    bool OpenMail(const std::string& subject, const std::string& body);
};
