/*
 * Keeps one registered component per type T, on a node marked to survive scene loads. Instance
 * answers the registered component, else adopts one from the scene, else adds one to a new node
 * and relies on Awake to register it. Awake, Start and OnDestroy keep the pointer and the static
 * flags in step, so a subclass that overrides them must call these versions.
 */
#pragma once
// A scene-component singleton with life-cycle flags: never recreated once destroyed, and a
// duplicate component removes itself.
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/TypeName.h"

#include <algorithm>
#include <string>

template <typename T>
class TrackedSceneSingleton : public ComponentOf<T>
{
public:
    static T* Instance()
    {
        if (_instance)
            return _instance;
        if (IsDestroyed)
            return nullptr;
        Scene& scene = Engine::Current().GetScene();
        if (T* existing = scene.FindObjectOfType<T>())
        {
            // The adopted component may not have woken yet; its own Awake then finds itself
            // registered and still runs the hook.
            _instance = existing;
            existing->GetNode()->dontDestroyOnLoad = true;
            return _instance;
        }
        Node* node = scene.CreateNode("__" + std::string(TypeNameOf<T>()) + " (Singleton)");
        node->AddComponent<T>();
        return _instance;
    }

    static inline bool IsAwakened = false;
    static inline bool IsStarted = false;
    static inline bool IsDestroyed = false;
    bool PrintTrace = false;

    void Awake() override
    {
        if (!_instance)
        {
            _instance = static_cast<T*>(this);
            this->GetNode()->dontDestroyOnLoad = true;
        }
        else if (_instance != this)
        {
            Log::Warning("Duplicate {0} singleton on node {1}; removing it", TypeNameOf<T>(),
                         this->GetNode()->Name());
            NotifyInstanceRepeated();
            return;
        }
        // The flag belongs to the type, so a component registered after an earlier one was
        // destroyed does not run the hook again until ResetTypeState.
        if (!IsAwakened)
        {
            IsAwakened = true;
            PrintLog("Awake");
            SingletonAwakened();
        }
    }
    void Start() override
    {
        if (IsStarted)
            return;
        IsStarted = true;
        PrintLog("Start");
        SingletonStarted();
    }
    void OnDestroy() override
    {
        // A duplicate that goes must not clear the real registration or mark the type destroyed.
        if (_instance != this)
            return;
        IsDestroyed = true;
        // The registration goes too, so Instance answers none instead of a freed component.
        _instance = nullptr;
        PrintLog("Destroy");
        // The pointer is already cleared here, so Instance answers null inside the hook.
        SingletonDestroyed();
    }
    bool WantsUpdate() const override { return false; }

    virtual void SingletonAwakened() {}
    virtual void SingletonStarted() {}
    virtual void SingletonDestroyed() {}
    // An override that does not destroy the component leaves it in the scene unregistered.
    virtual void NotifyInstanceRepeated() { Destroy(this); }

    void PrintLog(const std::string& message) const
    {
        if (PrintTrace)
            Log::Info(Trace(message));
    }
    void PrintWarn(const std::string& message) const
    {
        if (PrintTrace)
            Log::Warning(Trace(message));
    }
    // Errors too stay silent unless PrintTrace is set.
    void PrintError(const std::string& message) const
    {
        if (PrintTrace)
            Log::Error(Trace(message));
    }

    // Resets the per-type flags; for tests.
    static void ResetTypeState()
    {
        // Only forgets the component: one still in the scene lives on, and Instance can adopt it
        // again.
        _instance = nullptr;
        IsAwakened = IsStarted = IsDestroyed = false;
    }

private:
    // At frame 12, "Awake" from a type named Foo reads [12][FOO] Awake, in bold tags.
    static std::string Trace(const std::string& message)
    {
        std::string type(TypeNameOf<T>());
        std::transform(type.begin(), type.end(), type.begin(),
                       [](unsigned char c) { return std::toupper(c); });
        return fmt::format("<b>[{0}][{1}] {2}</b>", Engine::Current().GetTime().frameCount, type, message);
    }

    static inline T* _instance = nullptr;
};
