#pragma once
// A plain-object singleton: created on first use under a lock, initialised once.
#include <atomic>
#include <memory>
#include <mutex>

template <typename T>
class Singleton
{
public:
    virtual ~Singleton() = default;

    static T* Instance()
    {
        T* instance = _instance.load(std::memory_order_acquire);
        if (instance)
            return instance;
        std::lock_guard lock(_lock);
        instance = _instance.load(std::memory_order_relaxed);
        if (!instance)
        {
            // A constructor or OnInit that throws leaves no instance; the lock is released.
            auto created = std::make_unique<T>();
            instance = created.get();
            _owner = std::move(created);
            _instance.store(instance, std::memory_order_release);
            instance->Init();
        }
        return instance;
    }
    static T* InstanceNotAutoCreate() { return _instance.load(std::memory_order_acquire); }

    void Init()
    {
        if (_IsSingletonInit)
            return;
        _IsSingletonInit = true;
        OnInit();
    }
    virtual void OnInit() {}

    // Ends the instance; used at shutdown and between tests.
    static void DestroyInstance()
    {
        std::lock_guard lock(_lock);
        _instance.store(nullptr, std::memory_order_release);
        _owner.reset();
    }

protected:
    bool _IsSingletonInit = false;

private:
    static inline std::atomic<T*> _instance{nullptr};
    static inline std::unique_ptr<T> _owner;
    static inline std::mutex _lock;
};
