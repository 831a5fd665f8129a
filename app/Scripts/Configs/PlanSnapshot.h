// The recovery snapshot: the current plan's list entry and record, shared with their owner.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "Configs/PlanConfig.h"
#include "Web/Models/PlanItem.h"

namespace Configs {

struct PlanSnapshot {
    static constexpr bool kSkipsUnreadableMembers = true;

    std::optional<std::string> Timestamp;  // "yyyyMMddHHmmss"
    std::shared_ptr<Models::PlanItem> Info;
    std::shared_ptr<PlanConfig> Config;

    template <class M>
    void Map(M& m) {
        m("Timestamp", Timestamp);
        m("Info", Info);
        m("Config", Config);
    }
};

}  // namespace Configs
