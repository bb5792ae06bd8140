/*
 * Passes show and hide requests to the loading window if Init obtained one, and otherwise runs the
 * callback at once so the caller's flow goes on.
 */
#include "shell/base/TransitionMgr.h"

#include "engine/core/Log.h"

namespace
{
std::function<LoadingEffect*()> g_factory;
}

void TransitionMgr::SetLoadingWindowFactory(std::function<LoadingEffect*()> factory)
{
    g_factory = std::move(factory);
}

void TransitionMgr::Init()
{
    // A factory set later has no effect until Init runs again.
    m_PanelLoad = g_factory ? g_factory() : nullptr;
}

void TransitionMgr::ShowLoadEff(Callback onFinish)
{
    Log::Info("ShowLoadEff");
    if (m_PanelLoad)
    {
        m_PanelLoad->PlayShow(std::move(onFinish));
        return;
    }
    if (onFinish)
        onFinish();
}

void TransitionMgr::HideLoadEff(Callback onFinish)
{
    if (m_PanelLoad)
    {
        m_PanelLoad->PlayHide(std::move(onFinish));
        return;
    }
    if (onFinish)
        onFinish();
}
