/*
 * Ties the interface component types to the names that documents use for them, with one Registry
 * call per type.
 */
#include "engine/ui/register.h"

#include "engine/core/game_object.h"
#include "engine/core/registry.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"

namespace engine::ui {

// A new component type needs its own call here and its header above. The strings are part of the
// document format: changing one leaves documents that use the old name without a match.
void RegisterComponents() {
    Registry::Register<Canvas>("Canvas");
    Registry::Register<CanvasScaler>("CanvasScaler");
    Registry::Register<CanvasGroup>("CanvasGroup");
    Registry::Register<RectTransform>("RectTransform");
    Registry::Register<Image>("Image");
    Registry::Register<Text>("Text");
    Registry::Register<Button>("Button");
    Registry::Register<Toggle>("Toggle");
    Registry::Register<InputField>("InputField");
    Registry::Register<RectMask2D>("RectMask2D");
    Registry::Register<ScrollRect>("ScrollRect");
    Registry::Register<RecyclingList>("RecyclingList");
    Registry::Register<EventSystem>("EventSystem");
}

} // namespace engine::ui
