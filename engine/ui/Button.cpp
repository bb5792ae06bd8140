/*
 * Raises onClick only while the button is interactable, active and enabled.
 */
#include "engine/ui/Button.h"

void Button::Click()
{
    if (interactable && IsActiveAndEnabled())
        onClick.Invoke();
}
