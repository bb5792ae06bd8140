#pragma once
// A singleton that is a component of the scene: found in the scene, or created on its own node
// named "[Type]". Subclasses that override Awake or OnDestroy call these first.
#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/TypeName.h"

#include <string>

template <typename T>
class SceneSingleton : public ComponentOf<T>
{
public:
    static T* Instance()
    {
        if (_instance)
            return _instance;
        Scene& scene = Engine::Current().GetScene();
        if (T* existing = scene.FindObjectOfType<T>())
        {
            _instance = existing;
            existing->Init();
            return _instance;
        }
        Node* node = scene.CreateNode("[" + std::string(TypeNameOf<T>()) + "]");
        node->AddComponent<T>();
        return _instance;
    }
    static T* InstanceNotAutoCreate() { return _instance; }

    void Init()
    {
        if (_IsSingletonInit)
            return;
        _IsSingletonInit = true;
        OnInit();
    }
    virtual void OnInit() {}

    void Awake() override
    {
        if (!_instance)
        {
            _instance = static_cast<T*>(this);
            Init();
        }
        if (DontDes)
            this->GetNode()->dontDestroyOnLoad = true;
    }
    void OnDestroy() override
    {
        // Any instance that goes clears the registration; the next Instance finds the survivor.
        _IsSingletonInit = false;
        _instance = nullptr;
    }
    bool WantsUpdate() const override { return false; }

    bool DontDes = false;

protected:
    bool _IsSingletonInit = false;

private:
    static inline T* _instance = nullptr;
};
