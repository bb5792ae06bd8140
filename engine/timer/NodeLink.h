#pragma once
// A weak reference to a node for the time services: it knows when the node was destroyed, even
// after the node's memory is gone, so a timer or tween owned by a node stops without touching it.
#include <memory>

class Node;

class NodeLink
{
public:
    NodeLink() = default;
    explicit NodeLink(Node* node);

    bool IsSet() const { return node_ != nullptr; }
    // The node still exists and is not waiting to be destroyed at the end of the frame.
    bool Alive() const;
    // The node while it is alive, else nullptr.
    Node* Get() const { return Alive() ? node_ : nullptr; }
    bool Is(const Node* node) const { return node_ == node; }

private:
    Node* node_ = nullptr;
    std::shared_ptr<const bool> exists_;
};
