#pragma once
// Multicast events with comparable delegates: a delegate bound to (object, member function)
// equals another bound to the same pair, so unsubscribing removes the last equal one and a
// delegate subscribed twice runs twice. Raising walks a copy, so handlers may subscribe or
// unsubscribe while an event runs. Receivers belong to the object that holds the event, not to
// its value: a copy starts with none, so the owner's copy constructor can stay defaulted.
#include <array>
#include <cstring>
#include <functional>
#include <utility>
#include <vector>

template <typename... Args>
class Delegate
{
public:
    Delegate() = default;

    template <typename T>
    Delegate(T* target, void (T::*method)(Args...)) : target_(target)
    {
        static_assert(sizeof(method) <= sizeof(methodKey_));
        std::memcpy(methodKey_.data(), &method, sizeof(method));
        call_ = [target, method](Args... args) { (target->*method)(args...); };
    }
    // A free function compares by its address.
    Delegate(void (*function)(Args...)) : target_(reinterpret_cast<const void*>(function))
    {
        call_ = function;
    }
    // A callable with an explicit identity: equal keys and tags are the same delegate.
    template <typename F>
    static Delegate Keyed(const void* key, int tag, F&& callable)
    {
        Delegate d;
        d.target_ = key;
        std::memcpy(d.methodKey_.data(), &tag, sizeof(tag));
        d.keyed_ = true;
        d.call_ = std::forward<F>(callable);
        return d;
    }

    void operator()(Args... args) const { call_(args...); }
    explicit operator bool() const { return static_cast<bool>(call_); }
    bool operator==(const Delegate& o) const
    {
        return target_ == o.target_ && keyed_ == o.keyed_ && methodKey_ == o.methodKey_;
    }
    const void* Target() const { return target_; }

private:
    const void* target_ = nullptr;
    std::array<unsigned char, 16> methodKey_{};
    bool keyed_ = false;
    std::function<void(Args...)> call_;
};

template <typename... Args>
class Event
{
public:
    using DelegateType = Delegate<Args...>;

    Event() = default;
    Event(const Event&) {}
    // Assigning leaves the receivers of the assigned-to event as they are.
    Event& operator=(const Event&) { return *this; }
    // A moved event is the same object under a new address: its receivers go with it.
    Event(Event&&) noexcept = default;
    Event& operator=(Event&&) noexcept = default;

    void Add(DelegateType d) { list_.push_back(std::move(d)); }
    // Removes the last delegate equal to `d`; does nothing when there is none.
    void Remove(const DelegateType& d)
    {
        for (size_t i = list_.size(); i-- > 0;)
            if (list_[i] == d)
            {
                list_.erase(list_.begin() + static_cast<std::ptrdiff_t>(i));
                return;
            }
    }
    template <typename T>
    void Add(T* target, void (T::*method)(Args...))
    {
        Add(DelegateType(target, method));
    }
    template <typename T>
    void Remove(T* target, void (T::*method)(Args...))
    {
        Remove(DelegateType(target, method));
    }
    // Removes every delegate bound to `target`.
    void RemoveAll(const void* target)
    {
        std::erase_if(list_, [target](const DelegateType& d) { return d.Target() == target; });
    }

    Event& operator+=(DelegateType d)
    {
        Add(std::move(d));
        return *this;
    }
    Event& operator-=(const DelegateType& d)
    {
        Remove(d);
        return *this;
    }

    void Invoke(Args... args) const
    {
        if (list_.empty())
            return;
        const std::vector<DelegateType> copy = list_;
        for (const auto& d : copy)
            d(args...);
    }
    void operator()(Args... args) const { Invoke(args...); }

    bool Empty() const { return list_.empty(); }
    size_t Count() const { return list_.size(); }
    void Clear() { list_.clear(); }

private:
    std::vector<DelegateType> list_;
};
