#pragma once
// EventDispatcher: the game-wide bus of EventName events with an untyped payload.
//
//   EventDispatcher::Instance().AddListener(EventName::ItemStoryClick, {this, &StoryPanel::OnStory}, 0);
//   EventDispatcher::Instance().Dispatch(EventName::ItemStoryClick, std::any(3));
//
// A component registers in OnEnable and removes the same (object, method) pair in OnDisable. The game's
// bus is the one Instance() owns for the whole process; another EventDispatcher is a separate bus with
// its own listeners.

#include "toolkit/event_name.h"
#include "toolkit/event_type_comparer.h"
#include "toolkit/priority_event_dispatcher.h"

#include <any>

namespace toolkit {

class EventDispatcher : public PriorityEventDispatcher<EventName, std::any, EventTypeComparer> {
public:
    /// The game's bus, created on first use and kept to the end of the process.
    static EventDispatcher& Instance();
};

} // namespace toolkit
