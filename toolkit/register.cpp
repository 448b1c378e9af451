/*
 * Binds the toolkit's component types to the text names under which the engine's registry knows
 * them. RegisterComponents is one flat run of Register calls, grouped by area, and keeps no state
 * of its own: the registry holds the result. It has to run before anything looks up one of these
 * types by name. A new component needs its header included here and its own Register line.
 */
#include "toolkit/register.h"

#include "engine/core/registry.h"
#include "toolkit/auto_fill_amount.h"
#include "toolkit/auto_hide.h"
#include "toolkit/auto_set_camera_main.h"
#include "toolkit/button_click.h"
#include "toolkit/cool_down.h"
#include "toolkit/event_data_binder.h"
#include "toolkit/event_listener.h"
#include "toolkit/fix_background.h"
#include "toolkit/fix_resolution_canvas.h"
#include "toolkit/key_code_controller.h"
#include "toolkit/menu_anim_control.h"
#include "toolkit/menu_items.h"
#include "toolkit/notice_line.h"
#include "toolkit/popup_base.h"
#include "toolkit/rotates.h"
#include "toolkit/rw_controller.h"
#include "toolkit/set_position_bound_screen.h"
#include "toolkit/setup_animation.h"
#include "toolkit/sheduler.h"
#include "toolkit/sorting_layer.h"
#include "toolkit/sound_manager.h"
#include "toolkit/sound_pen.h"
#include "toolkit/sound_ui.h"
#include "toolkit/sprite_atlas_script.h"
#include "toolkit/text_label.h"

namespace toolkit {

// The names are literals, not derived from the types: renaming a class leaves its registered name
// as it was, while editing a literal cuts off documents that still use the old one.
void RegisterComponents() {
    engine::Registry::Register<Core::Sheduler>("Sheduler");
    // Names leave out the namespace, so Core::Timer::CoolDown is plain CoolDown. Two types that
    // share a last name in different namespaces would need different literals.
    engine::Registry::Register<Core::Timer::CoolDown>("CoolDown");
    engine::Registry::Register<EventListener>("EventListener");
    engine::Registry::Register<EventDataBinder>("EventDataBinder");
    engine::Registry::Register<RW::Tools::RWController>("RWController");
    // Sound.
    engine::Registry::Register<NTool::Sound::SoundManager>("SoundManager");
    engine::Registry::Register<NTool::Sound::SoundItemPooling>("SoundItemPooling");
    engine::Registry::Register<NTool::Sound::SoundItem>("SoundItem");
    engine::Registry::Register<SoundSingle>("SoundSingle");
    engine::Registry::Register<SoundLoop>("SoundLoop");
    engine::Registry::Register<SoundUI>("SoundUI");
    engine::Registry::Register<SoundPen>("SoundPen");
    // Panels and their animation.
    engine::Registry::Register<PopupBase>("PopupBase");
    engine::Registry::Register<ButtonClick>("ButtonClick");
    engine::Registry::Register<NoticeLine>("NoticeLine");
    engine::Registry::Register<NTool::UI::MenuAnim::MenuAnimControl>("MenuAnimControl");
    engine::Registry::Register<NTool::UI::MenuAnim::ItemActive>("ItemActive");
    engine::Registry::Register<NTool::UI::MenuAnim::ItemScale>("ItemScale");
    // Documents must spell this name letter for letter as the literal does.
    engine::Registry::Register<NTool::UI::MenuAnim::ItemImageTranformColor>("ItemImageTranformColor");
    engine::Registry::Register<NTool::UI::MenuAnim::ItemMove>("ItemMove");
    // Screen fitting and display helpers.
    engine::Registry::Register<RW::Tools::FixResolutionCanvas>("FixResolutionCanvas");
    engine::Registry::Register<FixBackground>("FixBackground");
    engine::Registry::Register<SetPositionBoundScreen>("SetPositionBoundScreen");
    engine::Registry::Register<RW::Tools::Rotates>("Rotates");
    engine::Registry::Register<RW::Tools::SortingLayer>("SortingLayer");
    engine::Registry::Register<AutoHide>("AutoHide");
    // ImageAutoFillAmount and AutoFillAmount are separate types; swapping their literals would
    // still compile but give documents the other component.
    engine::Registry::Register<ImageAutoFillAmount>("ImageAutoFillAmount");
    engine::Registry::Register<AutoFillAmount>("AutoFillAmount");
    engine::Registry::Register<AutoSetCameraMain>("AutoSetCameraMain");
    engine::Registry::Register<KeyCodeController>("KeyCodeController");
    engine::Registry::Register<SpriteAtlasEditor>("SpriteAtlasEditor");
    engine::Registry::Register<RW::Tools::TextLabel>("TextLabel");
    // Skeletal-animation wrappers of animated views.
    engine::Registry::Register<AnimationShow>("AnimationShow");
    engine::Registry::Register<AnimationShowCanvas>("AnimationShowCanvas");
}

} // namespace toolkit
