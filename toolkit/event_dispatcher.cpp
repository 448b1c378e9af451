/*
 * Holds the process-wide bus in a function-local static, built on the first Instance() call.
 */
#include "toolkit/event_dispatcher.h"

namespace toolkit {

EventDispatcher& EventDispatcher::Instance() {
    static EventDispatcher instance;
    return instance;
}

} // namespace toolkit
