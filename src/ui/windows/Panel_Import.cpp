/*
 * Drives one pop-up board through four uses: previewing a picture before it is added, explaining a
 * refusal, asking before a removal, and telling how to add one. Each use goes through Show first,
 * which sets the mode, buttons and layout and hides the old preview, and only then fills in the
 * picture and the two texts. The mode decides which presses are acted on, and Close returns it to
 * None. A failed add or remove keeps the board open and turns it into the error form.
 */
#include "ui/windows/Panel_Import.h"

#include "engine/anim/TweenService.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "level/runtime/LevelFileMgr.h"
#include "localization/LocalizationMgr.h"
#include "ui/windows/LocalizationText.h"
#include "ui/windows/PicturePreview.h"
#include "ui/windows/WindowSound.h"
#include "worldmap/mypictures/MyPictures.h"
#include "worldmap/mypictures/MyPicturesPack.h"

#include <fmt/format.h>

#include <algorithm>
#include <filesystem>

namespace
{
// Where the preview fits inside the board, in interface units.
constexpr float kPreviewWidth = 640.0f;
constexpr float kPreviewHeight = 420.0f;

// A missing node is logged, while a node without the wanted component gives null silently, so the
// pointers kept from here are checked before each use.
template <typename T>
T* PartOf(Node* root, const char* name)
{
    Node* node = root ? root->FindDeep(name) : nullptr;
    if (!node)
        Log::Error("Panel_Import: its resource has no node \"{0}\"", name);
    return node ? node->GetComponent<T>() : nullptr;
}

void SetButton(Node* board, const char* name, bool shown)
{
    if (Node* button = board ? board->FindDeep(name) : nullptr)
        button->SetActive(shown);
}
} // namespace

void Panel_Import::OnInitProperty(UIWindowProperty& property)
{
    property.windowType = UIWindowType::Popup;
    property.bgMaskMode = UIWindowBgMaskMode::Black;
}

void Panel_Import::OnInit()
{
    // The parts are searched beneath the board, so without it each lookup below logs and gives
    // null.
    board_ = GetNode()->FindDeep("Picture");
    title_ = PartOf<LocalizationText>(board_, "Title");
    preview_ = PartOf<UIImage>(board_, "Preview");
    desc_ = PartOf<Text>(board_, "Desc");
    detail_ = PartOf<Text>(board_, "Detail");
    // The resource's own place, size and font of this line are remembered, because the error form
    // overwrites them and Show has to put them back.
    if (auto* rect = detail_ ? detail_->GetNode()->GetComponent<RectTransform>() : nullptr)
    {
        detailAt_ = rect->AnchoredPosition();
        detailSize_ = rect->SizeDelta();
        detailFont_ = detail_->fontSize;
    }
}

// True from Show until Close, the error and hint forms included, since each caller of Show passes
// a mode other than None.
bool Panel_Import::Busy() const
{
    return mode_ != Mode::None;
}

void Panel_Import::ShowPicture(const std::string& path)
{
    std::string error;
    std::optional<OwnPicture> picture = MyPictures::Check(path, error);
    if (!picture)
    {
        ShowError(error);
        return;
    }
    // Kept until the player answers: Add hands over this very picture instead of checking the path
    // again.
    picture_ = std::make_shared<OwnPicture>(std::move(*picture));
    // Show hides the preview, so SetPreview has to come after it; without a palette the board
    // stays without a picture.
    Show(Mode::Preview, "pop_import_title");
    // The check above read the palette.
    if (const PaletteQuantizer* palette = MyPictures::Palette(error))
        SetPreview(PicturePreview::ColoursOf(picture_->grid, *palette));
    SetColours(picture_->colours);
    if (detail_)
        detail_->text = std::filesystem::path(path).filename().string();
}

void Panel_Import::ShowError(const std::string& reason)
{
    Log::Error("My pictures: {0}", reason);
    Show(Mode::Error, "pop_import_error_title");
    if (desc_)
        desc_->text.clear();
    // The reason goes into the line that Show has just enlarged to fill the picture's place.
    if (detail_)
        detail_->text = reason;
}

void Panel_Import::AskRemove(const std::string& levelName, std::function<void()> onRemoved)
{
    // The name and the callback wait here for the answer: a press of Remove uses them, and Close
    // clears them.
    removing_ = levelName;
    onRemoved_ = std::move(onRemoved);
    picture_.reset();
    Show(Mode::Remove, "pop_remove_title");
    // The preview is drawn from the pack's level data; if the pack or the level is not found, the
    // question is still asked, without a picture.
    LevelMapFile* pack = LevelFileMgr::GetLevelMapFile(MyPicturesPack::PackName());
    if (const ISOMapFile* level = pack ? pack->GetLevelData(levelName) : nullptr)
        SetPreview(PicturePreview::ColoursOf(*level));
    if (desc_)
        desc_->text = LocalizationMgr::GetString("pop_remove_text").value_or("");
    if (detail_)
        detail_->text.clear();
}

void Panel_Import::ShowHowToAdd()
{
    picture_.reset();
    Show(Mode::Hint, MyPicturesPack::kNameKey);
    SetPreview(PicturePreview::Sample());
    if (desc_)
        desc_->text.clear();
    if (detail_)
        detail_->text = LocalizationMgr::GetString(MyPictures::TakesDroppedFiles() ? "mypictures_empty"
                                                                                   : "mypictures_card_touch")
                            .value_or("");
}

void Panel_Import::Show(Mode mode, const std::string& titleKey)
{
    mode_ = mode;
    if (title_)
        title_->keyString(titleKey);
    SetButton(board_, "Add", mode == Mode::Preview);
    SetButton(board_, "Remove", mode == Mode::Remove);
    // Error and Hint only need acknowledging and get OK alone; Preview and Remove get Cancel
    // beside their own button.
    const bool answered = mode == Mode::Error || mode == Mode::Hint;
    SetButton(board_, "Cancel", !answered);
    SetButton(board_, "OK", answered);
    // A reason takes the place of the picture.
    SetButton(board_, "Frame", mode != Mode::Error);
    // Stays off until SetPreview has something to show, so the picture of an earlier use is not
    // seen in this one.
    SetButton(board_, "Preview", false);
    if (auto* rect = detail_ ? detail_->GetNode()->GetComponent<RectTransform>() : nullptr)
    {
        rect->SetAnchoredPosition(mode == Mode::Error ? Vec2{0, 40} : detailAt_);
        rect->SetSizeDelta(mode == Mode::Error ? Vec2{720, 420} : detailSize_);
    }
    if (detail_)
        detail_->fontSize = mode == Mode::Error ? 44 : detailFont_;
    if (board_)
    {
        // A tween left from an earlier Show is stopped, or it would go on scaling the board
        // against the new one.
        TweenService::Kill(board_);
        board_->SetLocalScale({0, 0, 1});
        TweenService::Scale(board_, 1.0f, 0.3f);
    }
}

void Panel_Import::SetPreview(const PicturePreview::Colours& colours)
{
    if (!preview_)
        return;
    preview_->GetNode()->SetActive(true);
    Image picture = PicturePreview::Render(colours);
    // The smaller ratio fits the whole picture with its proportions kept: 100 by 100 gives
    // min(6.4, 4.2) = 4.2 and a size of 420 by 420.
    const float scale = std::min(kPreviewWidth / static_cast<float>(picture.Width()),
                                 kPreviewHeight / static_cast<float>(picture.Height()));
    // Worked out before the next line moves the picture into the sprite.
    const Vec2 size{picture.Width() * scale, picture.Height() * scale};
    preview_->sprite = PicturePreview::ToSprite(std::move(picture));
    if (auto* rect = preview_->GetNode()->GetComponent<RectTransform>())
        rect->SetSizeDelta(size);
}

void Panel_Import::SetColours(int colours)
{
    if (!desc_)
        return;
    // The format is a translated text known only at run time, so a malformed one makes fmt throw;
    // the bare number is shown then.
    const std::string format = LocalizationMgr::GetString("pop_import_colours").value_or("{0}");
    try
    {
        desc_->text = fmt::format(fmt::runtime(format), colours);
    }
    catch (const fmt::format_error&)
    {
        desc_->text = std::to_string(colours);
    }
}

void Panel_Import::OnClickCollider(Node* node)
{
    WindowSound::PlaySound("button");
    const std::string& name = node->Name();
    // Name and mode must agree, so a press that does not belong to the present use does nothing.
    if (name == "Add" && mode_ == Mode::Preview)
        Add();
    else if (name == "Remove" && mode_ == Mode::Remove)
    {
        std::string error;
        if (!MyPictures::Remove(removing_, error))
        {
            ShowError(error);
            return;
        }
        // Close clears onRemoved_, so the callback is taken out first. It runs last, when the
        // window is already reset and can be opened again from it.
        auto done = std::move(onRemoved_);
        Close();
        if (done)
            done();
    }
    else if (name == "Cancel" || name == "OK")
        Close();
}

void Panel_Import::Add()
{
    std::string error;
    // Reached only in Preview mode, where ShowPicture has set picture_. The picture is moved out
    // and so is spent even when adding fails; the error form that follows offers only OK.
    std::optional<std::string> name = MyPictures::Add(std::move(*picture_), error);
    if (!name)
    {
        ShowError(error);
        return;
    }
    // Closed before onAdded runs, so the listener meets a window that is no longer busy.
    Close();
    if (onAdded)
        onAdded(*name);
}

void Panel_Import::Close()
{
    mode_ = Mode::None;
    picture_.reset();
    removing_.clear();
    onRemoved_ = nullptr;
    if (board_)
        TweenService::Kill(board_);
    Hide();
}

void Panel_Import::OnAndroidBackDown()
{
    // Show leaves exactly one of these two on the board in each mode, so one list serves them all.
    PressButton({"Cancel", "OK"});
}
