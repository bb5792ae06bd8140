#pragma once
// One button of the gameplay panel's colour row: the colour's swatch, its number, the
// colour-blind mode's glyph of the number, a mark once every tile of the number is painted and a
// ring while it is the picked colour. Its parts are the children named after the fields.
#include "engine/core/Component.h"

#include <cstdint>
#include <memory>

class Node;
class Sprite;
class Text;
class UIImage;

class UIColorBtn : public ComponentOf<UIColorBtn>
{
public:
    // -1 while the button serves no colour.
    int32_t number = -1;
    bool isFnished = false;
    Text* UINumber = nullptr;
    ::UIImage* UIImage = nullptr;
    ::UIImage* UIGlyph = nullptr;
    Node* UIFinshed = nullptr;
    Node* UIChecked = nullptr;

    // Finds the parts and starts cleared.
    void Awake() override;
    bool WantsUpdate() const override { return false; }
    void RemapReferences(const CloneMap& map) override;

    void Reset();
    void UpdateData(int32_t number, std::shared_ptr<const Sprite> sprite);
    // The number's glyph on the swatch; none hides it.
    void ShowGlyph(std::shared_ptr<const Sprite> glyph);
    void Finished();
    void Checked(bool checked);

private:
    void Bind();
};
