/*
 * Reads the shared token before the node, whose memory may be gone.
 */
#include "engine/timer/NodeLink.h"

#include "engine/core/Node.h"

NodeLink::NodeLink(Node* node) : node_(node)
{
    if (node)
        exists_ = node->AliveToken();
}

bool NodeLink::Alive() const
{
    return node_ && exists_ && *exists_ && !node_->IsDestroyed();
}
