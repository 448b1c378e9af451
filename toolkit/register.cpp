#include "toolkit/register.h"

#include "engine/core/registry.h"
#include "toolkit/cool_down.h"
#include "toolkit/event_data_binder.h"
#include "toolkit/event_listener.h"
#include "toolkit/rw_controller.h"
#include "toolkit/sheduler.h"

namespace toolkit {

void RegisterComponents() {
    engine::Registry::Register<Core::Sheduler>("Sheduler");
    engine::Registry::Register<Core::Timer::CoolDown>("CoolDown");
    engine::Registry::Register<EventListener>("EventListener");
    engine::Registry::Register<EventDataBinder>("EventDataBinder");
    engine::Registry::Register<RW::Tools::RWController>("RWController");
}

} // namespace toolkit
