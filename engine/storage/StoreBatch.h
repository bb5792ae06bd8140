#pragma once
// The changes of one or more saves of the key-value store, on their way to the disk. Texts are
// shared, never copied: the store's values in memory and the batch point at the same bytes.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

struct StoreBatch
{
    // A text, an integer, or (for a row some other program wrote) neither.
    struct Value
    {
        std::shared_ptr<const std::string> text;
        std::optional<long long> number;
    };

    // Every key is deleted before the changes are applied.
    bool clearFirst = false;
    // The newest value of each changed key; none deletes the key.
    std::map<std::string, std::optional<Value>, std::less<>> changes;

    bool Empty() const { return !clearFirst && changes.empty(); }

    // One batch with the effect of `older` followed by `newer`.
    static StoreBatch Merge(StoreBatch older, StoreBatch newer);
};
