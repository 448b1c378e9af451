/*
 * Keeps the bus in a function-local static, constructed once even under concurrent first calls.
 */
#include "toolkit/event_dispatcher.h"

EventDispatcher& EventDispatcher::Instance() {
    static EventDispatcher instance;
    return instance;
}
