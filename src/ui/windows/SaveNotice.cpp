#include "ui/windows/SaveNotice.h"

#include "engine/core/Node.h"
#include "engine/core/Time.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/ui/Text.h"
#include "localization/LocalizationMgr.h"
#include "ui/windows/NoticeStrip.h"

namespace
{
// Under the HUD's bucket and star counters, which must stay readable.
constexpr float kTop = 190;
constexpr float kHeight = 150;
constexpr int kFontSize = 30;
const Color kBackdrop{0.55f, 0.10f, 0.08f, 1.0f};

const char* TroubleKey(KeyValueStore::SaveTrouble trouble)
{
    switch (trouble)
    {
    case KeyValueStore::SaveTrouble::None:
        return "";
    case KeyValueStore::SaveTrouble::NoSpace:
        return "save_notice_no_space";
    case KeyValueStore::SaveTrouble::ReadOnly:
        return "save_notice_read_only";
    case KeyValueStore::SaveTrouble::Failed:
        break;
    }
    return "save_notice_failed";
}
} // namespace

void SaveNotice::Awake()
{
    root_ = GetNode()->CreateChild("SaveNotice");
    text_ = NoticeStrip::Build(root_, {kOrder, kTop, kHeight, kFontSize, kBackdrop});
    root_->SetActive(false);
    rootLink_ = NodeLink(root_);
}

void SaveNotice::OnDestroy()
{
    if (Node* root = rootLink_.Get())
        Destroy(root);
}

// A lasting trouble comes first; the word about a rescued file only shows for a while.
std::string SaveNotice::KeyToShow()
{
    KeyValueStore& store = KeyValueStore::Shared();
    if (std::string key = TroubleKey(store.Trouble()); !key.empty())
        return key;
    if (store.MovedAsidePath().empty() || rescueShown_ >= kRescueSeconds)
        return {};
    rescueShown_ += Time::unscaledDeltaTime();
    return "save_notice_recovered";
}

void SaveNotice::Update()
{
    // Texts arrive with the tables; until then nothing can be said in the player's language.
    if (!LocalizationMgr::IsInit())
        return;
    std::string key = KeyToShow();
    if (key != shownKey_ || (!key.empty() && LocalizationMgr::GetCurrentLanguageName() != shownLanguage_))
        Show(key);
}

void SaveNotice::Show(const std::string& key)
{
    shownKey_ = key;
    shownLanguage_ = LocalizationMgr::GetCurrentLanguageName();
    root_->SetActive(!key.empty());
    if (!key.empty())
        text_->text = LocalizationMgr::GetString(key).value_or(key);
}
