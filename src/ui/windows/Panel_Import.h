#pragma once
// The pop-up of the player's own pictures. Before a picture is added it shows the level it
// becomes and its colour count, with Add and Cancel; for a file that cannot be a level it says
// why in one line, with OK; before a picture of "My pictures" is removed it asks, with Remove and
// Cancel.
#include "engine/core/Math.h"
#include "level/import/OwnPicture.h"
#include "ui/framework/BaseWindow.h"
#include "ui/framework/UIResPathAttribute.h"
#include "ui/windows/PicturePreview.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

class UIImage;
class Text;
class LocalizationText;

class Panel_Import : public ComponentOf<Panel_Import, BaseWindow>
{
public:
    static constexpr UIResPathAttribute uiResPath{"UIPrefabs/Windows/Pop/Panel_Import"};

    void OnInitProperty(UIWindowProperty& property) override;
    void OnInit() override;
    void OnClickCollider(Node* node) override;
    // The back key: Cancel, or OK for an error.
    void OnAndroidBackDown() override;

    // Checks the file and shows its preview, or the reason it cannot be a level.
    void ShowPicture(const std::string& path);
    // Asks before the level goes; `onRemoved` runs once it is gone.
    void AskRemove(const std::string& levelName, std::function<void()> onRemoved);
    // How to add a picture, with OK: for the pack's card while it has none.
    void ShowHowToAdd();
    // A question is on screen.
    bool Busy() const;

    // Called after a picture was added, with its level name.
    std::function<void(const std::string&)> onAdded;

private:
    enum class Mode
    {
        None,
        Preview,
        Error,
        Remove,
        Hint,
    };
    void Show(Mode mode, const std::string& titleKey);
    void ShowError(const std::string& reason);
    void SetPreview(const PicturePreview::Colours& colours);
    void SetColours(int colours);
    void Add();
    void Close();

    Mode mode_ = Mode::None;
    // Shared so that the window stays copyable as components are; one window holds it.
    std::shared_ptr<OwnPicture> picture_;
    std::string removing_;
    std::function<void()> onRemoved_;

    Node* board_ = nullptr;
    LocalizationText* title_ = nullptr;
    UIImage* preview_ = nullptr;
    Text* desc_ = nullptr;
    Text* detail_ = nullptr;
    // Where the small line sits under the picture; an error's reason takes the picture's place.
    Vec2 detailAt_;
    Vec2 detailSize_;
    int detailFont_ = 34;
};
