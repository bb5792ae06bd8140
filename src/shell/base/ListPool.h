#pragma once
// Reusable lists per element type; a pushed list comes back empty.
#include "shell/base/CSObjectPool.h"

#include <vector>

template <typename T>
class ListPool
{
public:
    static std::shared_ptr<std::vector<T>> Pop() { return Pool().Pop(); }
    static void Push(std::shared_ptr<std::vector<T>> list) { Pool().Push(std::move(list)); }
    static size_t Count() { return Pool().Count(); }

private:
    static CSObjectPool<std::vector<T>>& Pool()
    {
        static CSObjectPool<std::vector<T>> pool(nullptr, [](std::vector<T>& list) { list.clear(); });
        return pool;
    }
};
