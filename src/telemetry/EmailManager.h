#pragma once
// The feedback button of the settings: opens the mail composer addressed to the feedback
// address, or the game's store listing. With no feedback address the button is not offered.
#include "engine/core/Component.h"

#include <functional>
#include <string>

class Button;

class EmailManager : public ComponentOf<EmailManager>
{
public:
    static constexpr const char* kSubject = "邮件预设主题";
    static constexpr const char* kBody = "邮件预设内容";

    // The click sound of the game's buttons, which obeys the player's sound switch; set by the
    // windows. None: the click is silent.
    static inline std::function<void()> PlayClickSound;

    // Binds the child button named "Button" to SendEmail_OP; hides the button when no feedback
    // address is configured.
    void Awake() override;
    void OnDestroy() override;

    // Opens "mailto:" with the preset subject and body and plays the click sound.
    void SendEmail_OP();
    void SendEmail();
    // Opens the store listing of the build settings.
    void openAPPinMarket();

    // The mail address form of `address` with `subject` and `body`.
    static std::string MailUrl(const std::string& address, const std::string& subject,
                               const std::string& body);
    // Percent-escapes every reserved byte; spaces become "%20", never "+".
    static std::string MyEscapeURL(const std::string& text);

    bool WantsUpdate() const override { return false; }

private:
    void OpenMail(const std::string& subject, const std::string& body);
    Button* FeedbackButton() const;
};
