/*
 * Keeps the look of one colour button in step with its number and state. Awake binds the child
 * parts and then clears the button; after that UpdateData, ShowGlyph, Finished and Checked each
 * change their own parts only. A part that was not found is skipped, so a button may lack some of
 * them.
 */
#include "ui/windows/UIColorBtn.h"

#include "engine/core/CloneMap.h"
#include "engine/core/Node.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"

#include <string>
#include <utility>

void UIColorBtn::Awake()
{
    Bind();
    Reset();
}

void UIColorBtn::Bind()
{
    Node* node = GetNode();
    // Only empty fields are looked up, so a part that is already set is kept.
    if (!UINumber)
        if (Node* n = node->Find("UINumber"))
            UINumber = n->GetComponent<Text>();
    // Inside this class the field UIImage hides the type of the same name, hence the leading :: on
    // the type.
    if (!UIImage)
        if (Node* n = node->Find("UIImage"))
            UIImage = n->GetComponent<::UIImage>();
    if (!UIGlyph)
        if (Node* n = node->Find("UIGlyph"))
            UIGlyph = n->GetComponent<::UIImage>();
    if (!UIFinshed)
        UIFinshed = node->Find("UIFinshed");
    if (!UIChecked)
        UIChecked = node->Find("UIChecked");
}

void UIColorBtn::RemapReferences(const CloneMap& map)
{
    map.RemapInPlace(UINumber);
    map.RemapInPlace(UIImage);
    map.RemapInPlace(UIGlyph);
    map.RemapInPlace(UIFinshed);
    map.RemapInPlace(UIChecked);
}

void UIColorBtn::Reset()
{
    if (UIFinshed)
        UIFinshed->SetActive(false);
    if (UINumber)
        UINumber->GetNode()->SetActive(true);
    if (UIChecked)
        UIChecked->SetActive(false);
    ShowGlyph(nullptr);
    isFnished = false;
    number = -1;
}

// Leaves the finished mark, the ring and the glyph as they were, so a button taken over for
// another number needs Reset first.
void UIColorBtn::UpdateData(int32_t value, std::shared_ptr<const Sprite> sprite)
{
    number = value;
    if (UINumber)
        UINumber->text = std::to_string(value);
    if (UIImage)
        UIImage->sprite = std::move(sprite);
}

void UIColorBtn::ShowGlyph(std::shared_ptr<const Sprite> glyph)
{
    if (!UIGlyph)
        return;
    // The test must come before the move below, which leaves glyph empty.
    UIGlyph->GetNode()->SetActive(glyph != nullptr);
    UIGlyph->sprite = std::move(glyph);
}

void UIColorBtn::Finished()
{
    if (UIFinshed)
        UIFinshed->SetActive(true);
    // The number gives way to the mark; Reset brings it back.
    if (UINumber)
        UINumber->GetNode()->SetActive(false);
    isFnished = true;
}

void UIColorBtn::Checked(bool checked)
{
    if (UIChecked)
        UIChecked->SetActive(checked);
}
