#pragma once
// A stack of reusable objects. Objects are shared so that the pool can notice the common
// mistake of pushing the object that was just pushed.
#include "engine/core/Log.h"

#include <functional>
#include <memory>
#include <vector>

template <typename T>
class CSObjectPool
{
public:
    using Callback = std::function<void(T&)>;

    CSObjectPool(Callback onPop = nullptr, Callback onPush = nullptr)
        : m_OnPop(std::move(onPop)), m_OnPush(std::move(onPush))
    {
    }

    std::shared_ptr<T> Pop()
    {
        std::shared_ptr<T> obj;
        if (m_ObjStack.empty())
            obj = std::make_shared<T>();
        else
        {
            obj = std::move(m_ObjStack.back());
            m_ObjStack.pop_back();
        }
        if (obj && m_OnPop)
            m_OnPop(*obj);
        return obj;
    }

    void Push(std::shared_ptr<T> obj)
    {
        if (!obj)
            return;
        // Only the top is compared; an object deeper in the stack is not detected.
        if (!m_ObjStack.empty() && m_ObjStack.back() == obj)
        {
            Log::Error("CSObjectPool error. Trying to push object that is already in the pool, obj = {0}",
                       static_cast<const void*>(obj.get()));
            return;
        }
        if (m_OnPush)
            m_OnPush(*obj);
        m_ObjStack.push_back(std::move(obj));
    }

    size_t Count() const { return m_ObjStack.size(); }

private:
    std::vector<std::shared_ptr<T>> m_ObjStack;
    Callback m_OnPop;
    Callback m_OnPush;
};
