#pragma once
// The interface's component types under the names prefab files use: RectTransform, UILayer,
// CanvasScaler, Image, Text, Button, Toggle, Slider, ScrollRect, Mask, LayoutGroup, and Camera
// (when nothing else registered it). Call once before interface prefabs are loaded.
class ComponentRegistry;

namespace UIComponents
{
void Register(ComponentRegistry& registry);
} // namespace UIComponents
