/*
 * Subscribes to the node's button in Start, opens the link on a click and unsubscribes in
 * OnDestroy.
 */
#include "ui/windows/OnJumpLink.h"

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/ui/Button.h"

void OnJumpLink::OnDestroy()
{
    if (!wired_)
        return;
    if (auto* button = GetNode()->GetComponent<Button>())
        button->onClick.RemoveAll(this);
}

void OnJumpLink::Start()
{
    if (auto* button = GetNode()->GetComponent<Button>())
    {
        button->onClick.Add(this, &OnJumpLink::OnClick);
        // Set only when a button was found, so OnDestroy has nothing to undo on a node without
        // one.
        wired_ = true;
    }
}

void OnJumpLink::OnClick()
{
    if (Link.empty())
        return;
    if (!Application::OpenURL(Link))
        Log::Warning("the link could not be opened: {0}", Link);
}
