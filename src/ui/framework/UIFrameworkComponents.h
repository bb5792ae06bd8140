#pragma once
// The framework's component types for prefab files ("UIAdapter"), after the engine's
// interface types. Call once before the UI root is loaded.
class ComponentRegistry;

namespace UIFrameworkComponents
{
void Register(ComponentRegistry& registry);
} // namespace UIFrameworkComponents
