#pragma once
// Makes every component type of the game known to its resource files, in the order the types
// depend on each other. Once per run, before the boot component is made.
void RegisterGameComponents();
