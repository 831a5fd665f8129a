/*
 * Keeps a static list of user actions and renders an entry as text. The list lasts as long as the
 * process, so a hook registered during static initialisation empties it on an engine reset.
 */
#include "Utility/BehaviourRecord.h"

#include "engine/Engine.h"

std::vector<BehaviourRecord> BehaviourRecord::Records;

namespace {
[[maybe_unused]] const bool resetHook = (engine::Engine::AddResetHook([] { BehaviourRecord::Records.clear(); }), true);

// An action outside the enumeration reads as its number.
std::string ActionName(BehaviourAction action) {
    switch (action) {
        case BehaviourAction::车身改色: return "车身改色";
        case BehaviourAction::车窗改色: return "车窗改色";
        case BehaviourAction::灯壳改色: return "灯壳改色";
        case BehaviourAction::贴花: return "贴花";
    }
    return std::to_string(static_cast<int>(action));
}
}  // namespace

BehaviourRecord::BehaviourRecord(BehaviourAction action_, std::string description_)
    : action(action_), description(std::move(description_)) {}

// Action 3 with the description "x" gives "贴花:x".
std::string BehaviourRecord::ToString() const { return ActionName(action) + ":" + description; }
