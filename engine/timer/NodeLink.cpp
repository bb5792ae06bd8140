#include "engine/timer/NodeLink.h"

#include "engine/core/Node.h"

namespace
{
// Lives on the linked node; its destructor runs when the node's memory goes, whichever way the
// node was destroyed, and clears the flag every link to the node shares.
class NodeWatch final : public ComponentOf<NodeWatch>
{
public:
    NodeWatch() = default;
    // A copied node is a different node: its watcher starts a flag of its own.
    NodeWatch(const NodeWatch& other) : ComponentOf<NodeWatch>(other) {}
    ~NodeWatch() override { *exists = false; }
    bool WantsUpdate() const override { return false; }

    std::shared_ptr<bool> exists = std::make_shared<bool>(true);
};
} // namespace

NodeLink::NodeLink(Node* node) : node_(node)
{
    if (!node)
        return;
    NodeWatch* watch = node->GetComponent<NodeWatch>();
    if (!watch)
        watch = node->AddComponent<NodeWatch>();
    exists_ = watch->exists;
}

bool NodeLink::Alive() const
{
    return node_ && exists_ && *exists_ && !node_->IsDestroyed();
}
