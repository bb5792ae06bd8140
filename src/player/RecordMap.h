#pragma once
// A text-keyed map that iterates in insertion order, as the stored records list their entries.
// Values live in list nodes, so pointers handed out stay valid while other entries come and go.
#include <cstddef>
#include <list>
#include <string>
#include <unordered_map>
#include <utility>

template <typename V>
class RecordMap
{
public:
    using Entry = std::pair<const std::string, V>;
    using iterator = typename std::list<Entry>::iterator;
    using const_iterator = typename std::list<Entry>::const_iterator;

    RecordMap() = default;
    RecordMap(const RecordMap& other) : entries_(other.entries_) { Reindex(); }
    RecordMap(RecordMap&&) noexcept = default;
    // Built aside and moved in: the entries' keys are const, so they cannot be assigned in place.
    RecordMap& operator=(const RecordMap& other)
    {
        if (this != &other)
            *this = RecordMap(other);
        return *this;
    }
    RecordMap& operator=(RecordMap&&) noexcept = default;

    V* Find(const std::string& key)
    {
        auto it = index_.find(key);
        return it == index_.end() ? nullptr : &it->second->second;
    }
    const V* Find(const std::string& key) const
    {
        auto it = index_.find(key);
        return it == index_.end() ? nullptr : &it->second->second;
    }
    bool Contains(const std::string& key) const { return index_.count(key) != 0; }

    // The entry of `key`, appended with a default value when absent.
    V& operator[](const std::string& key)
    {
        if (V* found = Find(key))
            return *found;
        entries_.emplace_back(key, V{});
        index_.emplace(key, std::prev(entries_.end()));
        return entries_.back().second;
    }
    // Adds or replaces; a replaced entry keeps its place.
    void Set(const std::string& key, V value) { (*this)[key] = std::move(value); }

    bool Erase(const std::string& key)
    {
        auto it = index_.find(key);
        if (it == index_.end())
            return false;
        entries_.erase(it->second);
        index_.erase(it);
        return true;
    }
    void Clear()
    {
        entries_.clear();
        index_.clear();
    }

    size_t Size() const { return entries_.size(); }
    bool Empty() const { return entries_.empty(); }
    iterator begin() { return entries_.begin(); }
    iterator end() { return entries_.end(); }
    const_iterator begin() const { return entries_.begin(); }
    const_iterator end() const { return entries_.end(); }

private:
    void Reindex()
    {
        index_.clear();
        for (auto it = entries_.begin(); it != entries_.end(); ++it)
            index_.emplace(it->first, it);
    }

    std::list<Entry> entries_;
    std::unordered_map<std::string, iterator> index_;
};
