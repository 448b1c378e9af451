#pragma once
// Registers the interface components for documents: Canvas, CanvasScaler, CanvasGroup, RectTransform,
// Image, Text, Button, Toggle, InputField, ScrollRect, RecyclingList, EventSystem.

namespace engine::ui {

/// Registers every interface component type with engine::Registry (idempotent).
void RegisterComponents();

} // namespace engine::ui
