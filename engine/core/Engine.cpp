/*
 * Drives each frame through the scene and the systems, and tracks the current engine; a nested
 * engine restores the one before it, so engines must be destroyed in reverse order of creation.
 */
#include "engine/core/Engine.h"

#include <cassert>

namespace
{
Engine* g_current = nullptr;
}

Engine::Engine(Clock& clock) : clock_(clock), scene_(std::make_unique<Scene>()), previous_(g_current)
{
    time_.Begin(clock_.MonotonicSeconds());
    g_current = this;
}

Engine::~Engine()
{
    // Goes first, while Current() still answers this engine to components being torn down.
    scene_.reset();
    systems_.clear();
    g_current = previous_;
}

Engine& Engine::Current()
{
    assert(g_current && "no engine is running");
    return *g_current;
}

Engine* Engine::CurrentOrNull()
{
    return g_current;
}

// The size is reread on each pass, so a system added to the running phase already runs this frame.
void Engine::RunPhase(FramePhase phase)
{
    // By index: a system may add another system while it runs.
    for (size_t i = 0; i < systems_.size(); ++i)
        if (systems_[i].phase == phase)
            systems_[i].system->OnFrame();
}

void Engine::Step()
{
    time_.Advance(clock_.MonotonicSeconds());
    RunPhase(FramePhase::Input);
    scene_->RunUpdate();
    RunPhase(FramePhase::Update);
    RunPhase(FramePhase::Routines);
    RunPhase(FramePhase::Tweens);
    RunPhase(FramePhase::Timers);
    scene_->RunLateUpdate();
    RunPhase(FramePhase::LateUpdate);
    RunPhase(FramePhase::Render);
    scene_->FlushDestroyed();
}
