#pragma once
// Makes the windows' components known to prefab files and hands the loading window to the
// loading-effect facade. Call once at start-up, after the interface's and the tile world's
// component types are registered and before the boot component is made.
//
// Prefab fields (node paths from the prefab's root):
//   LocalizationText  key
//   TipItem           contentNum (path of a Text), NeedUpdateInfo
//   Switch            ONbg, Btn_Switch (paths of Images)
//   OnJumpLink        Link
//   HouseAnimation    atlas, frames [sprite names], framesPerSecond, hopHeight, hopsPerSecond
//   EmailManager      none (when nothing registered it yet)
class ComponentRegistry;

void RegisterWindowComponents(ComponentRegistry& registry);
void RegisterWindows();
