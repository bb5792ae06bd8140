/*
 * Keeps entries in a vector in insertion order, and beside it a table of slots that finds an entry
 * by hashing its key and probing onward to the next free slot. Inserting appends an entry and
 * records its position in a slot; erasing closes the gap in the vector and rebuilds the table. The
 * table stays at most half full, which is what lets a probe for a missing key end.
 */
#pragma once
// A text-keyed hash map that iterates in insertion order, so that a pack read and written
// again keeps its members where the file had them.
#include <cstdint>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

template <typename V>
class OrderedMap
{
public:
    using Entry = std::pair<std::string, V>;
    using iterator = typename std::vector<Entry>::iterator;
    using const_iterator = typename std::vector<Entry>::const_iterator;

    OrderedMap() = default;

    std::size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }
    iterator begin() { return entries_.begin(); }
    iterator end() { return entries_.end(); }
    const_iterator begin() const { return entries_.begin(); }
    const_iterator end() const { return entries_.end(); }

    void reserve(std::size_t count)
    {
        entries_.reserve(count);
        // The table only grows here; a smaller request leaves it as it is.
        if (SlotCountFor(count) > slots_.size())
            Rehash(SlotCountFor(count));
    }

    void clear()
    {
        entries_.clear();
        // With no slots left, lookups return early and the next insert builds a table of 8.
        slots_.clear();
    }

    // The pointer aims into the entry vector, so a later insert or erase can invalidate it.
    V* find(std::string_view key)
    {
        std::size_t slot = FindSlot(key);
        return slot == kNone ? nullptr : &entries_[slots_[slot] - 1].second;
    }
    const V* find(std::string_view key) const { return const_cast<OrderedMap*>(this)->find(key); }
    bool contains(std::string_view key) const { return find(key) != nullptr; }

    // Adds the entry when the key is new; returns the stored value and whether it was added.
    std::pair<V*, bool> emplace(std::string key, V value)
    {
        if (V* existing = find(key))
            return {existing, false};
        if (SlotCountFor(entries_.size() + 1) > slots_.size())
            Rehash(SlotCountFor(entries_.size() + 1));
        entries_.emplace_back(std::move(key), std::move(value));
        Place(entries_.size() - 1);
        return {&entries_.back().second, true};
    }

    // Adds the entry only when the key is new, hashing once; the decoder's insert.
    bool try_emplace_new(std::string_view key, V&& value)
    {
        // Growth comes before the probe, because a rehash would make the slot found below
        // meaningless. With 8 slots the fifth entry triggers it: 5 * 2 exceeds 8, and the table
        // becomes 16.
        if ((entries_.size() + 1) * 2 > slots_.size())
            Rehash(SlotCountFor(entries_.size() + 1));
        std::size_t mask = slots_.size() - 1;
        std::size_t i = Hash(key) & mask;
        for (; slots_[i] != 0; i = (i + 1) & mask)
        {
            // A duplicate returns before value is moved from, so the caller still owns it.
            if (entries_[slots_[i] - 1].first == key)
                return false;
        }
        entries_.emplace_back(std::piecewise_construct, std::forward_as_tuple(key),
                              std::forward_as_tuple(std::move(value)));
        // The size after the append equals the new entry's index + 1, the form that slots store.
        slots_[i] = static_cast<std::uint32_t>(entries_.size());
        return true;
    }

    // Get-or-create with a default value.
    V& operator[](std::string_view key)
    {
        if (V* existing = find(key))
            return *existing;
        return *emplace(std::string(key), V{}).first;
    }

    void insert_or_assign(std::string key, V value)
    {
        // An existing key keeps its place in the order; only its value changes.
        if (V* existing = find(key))
            *existing = std::move(value);
        else
            emplace(std::move(key), std::move(value));
    }

    bool erase(std::string_view key)
    {
        std::size_t slot = FindSlot(key);
        if (slot == kNone)
            return false;
        entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(slots_[slot] - 1));
        // Every later entry has moved down by one, and emptying a single slot could cut a probe
        // chain short, so all slots are rebuilt. Each erase therefore costs time in proportion to
        // the whole map.
        Rehash(slots_.size());
        return true;
    }

private:
    static constexpr std::size_t kNone = static_cast<std::size_t>(-1);

    // FNV-1a: keys are short cell keys and level names.
    static std::uint32_t Hash(std::string_view key)
    {
        std::uint32_t h = 2166136261u;
        for (unsigned char c : key)
            h = (h ^ c) * 16777619u;
        return h;
    }

    // At most half full, a power of two.
    static std::size_t SlotCountFor(std::size_t count)
    {
        // Five entries need 10 slots and get 16. The power of two lets hash & (size - 1) stand in
        // for a modulo.
        std::size_t n = 8;
        while (n < count * 2)
            n *= 2;
        return n;
    }

    std::size_t FindSlot(std::string_view key) const
    {
        // Without this, the mask of an empty table would wrap to all ones and the probe would read
        // out of bounds.
        if (slots_.empty())
            return kNone;
        std::size_t mask = slots_.size() - 1;
        for (std::size_t i = Hash(key) & mask;; i = (i + 1) & mask)
        {
            std::uint32_t index = slots_[i];
            if (index == 0)
                return kNone;
            if (entries_[index - 1].first == key)
                return i;
        }
    }

    // Expects the key to have no slot yet and the table to have a free one; it does not compare
    // keys.
    void Place(std::size_t entry)
    {
        std::size_t mask = slots_.size() - 1;
        std::size_t i = Hash(entries_[entry].first) & mask;
        while (slots_[i] != 0)
            i = (i + 1) & mask;
        slots_[i] = static_cast<std::uint32_t>(entry + 1);
    }

    void Rehash(std::size_t slotCount)
    {
        slots_.assign(slotCount, 0);
        for (std::size_t e = 0; e < entries_.size(); ++e)
            Place(e);
    }

    std::vector<Entry> entries_;
    std::vector<std::uint32_t> slots_; // entry index + 1, 0 = empty
};
