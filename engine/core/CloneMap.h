#pragma once
// While a node tree is copied, maps every original node and component to its copy, so that
// references inside the copied tree can be pointed at the copy.
#include <unordered_map>

class Node;
class Component;

class CloneMap
{
public:
    void Add(const void* original, void* copy) { map_[original] = copy; }

    // The copy of `original` when it lies inside the copied tree, else `original` itself.
    template <typename T>
    T* Remap(T* original) const
    {
        if (!original)
            return nullptr;
        auto it = map_.find(static_cast<const void*>(original));
        return it == map_.end() ? original : static_cast<T*>(it->second);
    }

    template <typename T>
    void RemapInPlace(T*& pointer) const
    {
        pointer = Remap(pointer);
    }

private:
    std::unordered_map<const void*, void*> map_;
};
