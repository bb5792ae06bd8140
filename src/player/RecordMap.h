#pragma once
// A text-keyed map that iterates in insertion order, as the stored records list their entries.
// Values live in list nodes, so pointers handed out stay valid while other entries come and go.
// A map can be stamped as unchanged: from then on it tells which entries have never been handed
// out for changing (a non-const Find, operator[], Set, a non-const iteration), so that a writer
// may reuse what it made of them. A pointer handed out may be kept and written through later, so
// an entry once handed out stays changed until the next stamp.
#include <cstddef>
#include <cstdint>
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
    // A copy is new: none of its entries is unchanged.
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
        if (it == index_.end())
            return nullptr;
        it->second.unchangedSince = 0;
        return &it->second.entry->second;
    }
    const V* Find(const std::string& key) const
    {
        auto it = index_.find(key);
        return it == index_.end() ? nullptr : &it->second.entry->second;
    }
    bool Contains(const std::string& key) const { return index_.count(key) != 0; }

    // The entry of `key`, appended with a default value when absent.
    V& operator[](const std::string& key)
    {
        if (V* found = Find(key))
            return *found;
        entries_.emplace_back(key, V{});
        index_.emplace(key, Slot{std::prev(entries_.end())});
        return entries_.back().second;
    }
    // Adds or replaces; a replaced entry keeps its place.
    void Set(const std::string& key, V value) { (*this)[key] = std::move(value); }

    bool Erase(const std::string& key)
    {
        auto it = index_.find(key);
        if (it == index_.end())
            return false;
        entries_.erase(it->second.entry);
        index_.erase(it);
        return true;
    }
    void Clear()
    {
        entries_.clear();
        index_.clear();
    }

    // The same entries in the same order; stamps do not count.
    bool operator==(const RecordMap& other) const { return entries_ == other.entries_; }

    size_t Size() const { return entries_.size(); }
    bool Empty() const { return entries_.empty(); }
    iterator begin()
    {
        HandOutAll();
        return entries_.begin();
    }
    iterator end()
    {
        HandOutAll();
        return entries_.end();
    }
    const_iterator begin() const { return entries_.begin(); }
    const_iterator end() const { return entries_.end(); }

    // Stamps every entry as unchanged, with a stamp no map has had before, and gives that stamp.
    uint64_t MarkUnchanged()
    {
        const uint64_t stamp = ++lastStamp_;
        for (auto& [key, slot] : index_)
            slot.unchangedSince = stamp;
        stamped_ = !index_.empty();
        return stamp;
    }
    // Gives the entry of `key` back the stamp it had before it was handed out, when the caller
    // has found it exactly as it was then (nothing is written through a pointer kept from then).
    void MarkUnchangedSince(const std::string& key, uint64_t stamp)
    {
        if (auto it = index_.find(key); it != index_.end())
            it->second.unchangedSince = stamp;
    }
    // The stamp of the last MarkUnchanged() when the entry of `key` has not been handed out for
    // changing since; 0 when it has, or when there is no such entry.
    uint64_t UnchangedSince(const std::string& key) const
    {
        auto it = index_.find(key);
        return it == index_.end() ? 0 : it->second.unchangedSince;
    }

private:
    struct Slot
    {
        iterator entry;
        uint64_t unchangedSince = 0;
    };

    void Reindex()
    {
        index_.clear();
        for (auto it = entries_.begin(); it != entries_.end(); ++it)
            index_.emplace(it->first, Slot{it});
    }
    void HandOutAll()
    {
        if (!stamped_)
            return;
        for (auto& [key, slot] : index_)
            slot.unchangedSince = 0;
        stamped_ = false;
    }

    // Shared by every map, so that a stamp names one map's one moment.
    static inline uint64_t lastStamp_ = 0;
    std::list<Entry> entries_;
    std::unordered_map<std::string, Slot> index_;
    // Whether some entry may carry a stamp.
    bool stamped_ = false;
};
