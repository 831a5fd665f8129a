/*
 * Runs the entries matching one event type; an entry added by an action waits for the next event
 * of its type.
 */
#include "UIExtensions/PointerTrigger.h"

ENGINE_REGISTER_COMPONENT(PointerTrigger)

void PointerTrigger::Run(EventType type) const {
    const auto copy = entries;  // an action may add entries
    for (const auto& [entryType, action] : copy)
        if (entryType == type) action();
}
