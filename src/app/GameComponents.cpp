/*
 * Runs the registration steps one after another: the framework and play-map steps fill the shared
 * registry handed to them, the other two take no argument.
 */
#include "app/GameComponents.h"

#include "engine/resources/ComponentRegistry.h"
#include "tileworld/TileWorldComponents.h"
#include "ui/framework/UIFrameworkComponents.h"
#include "ui/windows/PlayMapComponents.h"
#include "ui/windows/RegisterWindows.h"

void RegisterGameComponents()
{
    UIFrameworkComponents::Register(ComponentRegistry::Shared());
    TileWorldComponents::Register();
    // Also hands the loading window to the loading-effect facade.
    RegisterWindows();
    RegisterPlayMapComponents(ComponentRegistry::Shared());
}
