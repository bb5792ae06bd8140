/*
 * Registers the engine's interface component types first, then the framework's own under the names
 * that prefab files use.
 */
#include "ui/framework/UIFrameworkComponents.h"

#include "engine/resources/ComponentRegistry.h"
#include "engine/ui/UIComponents.h"
#include "ui/framework/FullBleed.h"
#include "ui/framework/UIAdapter.h"

void UIFrameworkComponents::Register(ComponentRegistry& registry)
{
    UIComponents::Register(registry);
    registry.Register<UIAdapter>("UIAdapter");
    registry.Register<FullBleed>("FullBleed");
}
