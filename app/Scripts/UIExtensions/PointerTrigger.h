// Runs actions when the pointer goes down on its object or comes up after a press there. A control
// that should be heard before it reacts lists this component before its own in the template.
#pragma once

#include <functional>
#include <utility>
#include <vector>

#include "engine/ComponentRegistry.h"
#include "engine/UI/PointerEvents.h"

class PointerTrigger : public engine::Behaviour, public engine::IPressHandler, public engine::IReleaseHandler {
public:
    ENGINE_COMPONENT(PointerTrigger)
    enum class EventType { Press, Release };

    // Appends an entry for the event type; entries run in the order they were added.
    void Add(EventType type, std::function<void()> action) { entries.emplace_back(type, std::move(action)); }

    void OnPointerDown(engine::PointerEvent&) override { Run(EventType::Press); }
    void OnPointerUp(engine::PointerEvent&) override { Run(EventType::Release); }

private:
    void Run(EventType type) const;
    std::vector<std::pair<EventType, std::function<void()>>> entries;
};
