#pragma once
// Makes the gameplay and map panels' components known to prefab files. Call once at start-up
// with the other window components, before the panels' resources are loaded.
//
// Prefab fields:
//   UIColorBtn   none (its parts are the children UINumber, UIImage, UIFinshed, UIChecked)
//   BigLvItem    sprite0 (a sprite name), atlas (default UIAtlas/UI)
//   MapPreview   pictures: [{"name", "sprite", "atlas"}], each sprite shown under its own name
class ComponentRegistry;

void RegisterPlayMapComponents(ComponentRegistry& registry);
