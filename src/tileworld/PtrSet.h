#pragma once
// A small set of pointers that iterates in insertion order, so that walking tiles or scene
// parts gives the same order on every run.
#include <algorithm>
#include <cstddef>
#include <vector>

template <typename T>
class PtrSet
{
public:
    using const_iterator = typename std::vector<T*>::const_iterator;

    // False when `item` was already there.
    bool Add(T* item)
    {
        if (Contains(item))
            return false;
        items_.push_back(item);
        return true;
    }
    bool Remove(T* item)
    {
        auto it = std::find(items_.begin(), items_.end(), item);
        if (it == items_.end())
            return false;
        items_.erase(it);
        return true;
    }
    bool Contains(const T* item) const
    {
        return std::find(items_.begin(), items_.end(), item) != items_.end();
    }
    void Clear() { items_.clear(); }
    std::size_t Count() const { return items_.size(); }
    bool Empty() const { return items_.empty(); }
    const std::vector<T*>& Items() const { return items_; }
    const_iterator begin() const { return items_.begin(); }
    const_iterator end() const { return items_.end(); }

private:
    std::vector<T*> items_;
};
