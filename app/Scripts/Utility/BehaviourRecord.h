// An in-memory log of user actions kept during a run.
#pragma once

#include <string>
#include <vector>

enum class BehaviourAction { 车身改色 = 0, 车窗改色 = 1, 灯壳改色 = 2, 贴花 = 3 };

class BehaviourRecord {
public:
    BehaviourRecord(BehaviourAction action, std::string description);

    BehaviourAction action;
    std::string description;

    // The action's name, ":" and the description.
    std::string ToString() const;

    // Appended to during the run; empty at start.
    static std::vector<BehaviourRecord> Records;
};
