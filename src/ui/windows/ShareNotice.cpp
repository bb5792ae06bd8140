/*
 * Turns the outcome of a share into a strip of text that hides itself after kSeconds. Show picks
 * the text key and its detail, Say fills and reveals the strip, and Update counts the time and
 * hides it. Show reaches the one notice through current_, which Awake sets and OnDestroy clears,
 * so Awake must have run by the time AddComponent returns.
 */
#include "ui/windows/ShareNotice.h"

#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/Time.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "localization/LocalizationMgr.h"
#include "share/LevelShare.h"
#include "ui/windows/NoticeStrip.h"

#include <fmt/format.h>

#include <filesystem>

namespace
{
const Color kBackdrop{0.12f, 0.42f, 0.24f, 1.0f};
const Color kTroubleBackdrop{0.55f, 0.10f, 0.08f, 1.0f};
} // namespace

void ShareNotice::Show(const ShareOutcome& outcome)
{
    if (!current_)
        Engine::Current().GetScene().CreateNode("ShareNotice")->AddComponent<ShareNotice>();
    if (!outcome.shared)
    {
        current_->Say("share_failed", outcome.error);
        return;
    }
    // A desktop answers a path in the pictures folder; a browser only the name it downloaded.
    const std::filesystem::path gif(outcome.gif);
    // "pictures/a.gif" has the parent "pictures", which is shown; a bare "a.gif" has none and is
    // shown as it is.
    if (gif.has_parent_path())
        current_->Say("share_saved", gif.parent_path().string());
    else
        current_->Say("share_downloaded", outcome.gif);
}

void ShareNotice::Awake()
{
    current_ = this;
    root_ = GetNode()->CreateChild("Notice");
    // Below the star slots and the buttons beside them, which stay in sight and in reach.
    text_ = NoticeStrip::Build(root_, {kOrder, 400, 110, 30, kBackdrop});
    root_->SetActive(false);
    rootLink_ = NodeLink(root_);
}

void ShareNotice::OnDestroy()
{
    if (current_ == this)
        current_ = nullptr;
    // The strip may have gone before this component, so the link is asked rather than root_.
    if (Node* root = rootLink_.Get())
        Destroy(root);
}

void ShareNotice::Say(const std::string& key, const std::string& detail)
{
    shownKey_ = key;
    // A new message while the strip is still up starts the full time again.
    shownFor_ = 0;
    // The fallback keeps a placeholder so the detail is not lost: a missing "share_failed" with
    // the detail "disk full" reads "share_failed: disk full".
    const std::string format = LocalizationMgr::GetString(key).value_or(key + ": {0}");
    try
    {
        // The format comes from the text tables, so a malformed placeholder only shows at run
        // time; the catch then displays the unformatted text.
        text_->text = fmt::format(fmt::runtime(format), detail);
    }
    catch (const fmt::format_error&)
    {
        text_->text = format;
    }
    // One strip serves good and bad news, so the colour is set on each message and not only on
    // failure.
    if (auto* backdrop = text_->GetNode()->Parent()->GetComponent<UIImage>())
        backdrop->color = key == "share_failed" ? kTroubleBackdrop : kBackdrop;
    root_->SetActive(true);
}

void ShareNotice::Update()
{
    if (shownKey_.empty())
        return;
    // Unscaled time lets the strip run out even while the game's time scale is zero.
    shownFor_ += Time::unscaledDeltaTime();
    if (shownFor_ < kSeconds)
        return;
    shownKey_.clear();
    root_->SetActive(false);
}
