// A plan's list entry.
#pragma once

#include <string>
#include <vector>

namespace Models {

struct PlanItem {
    int Id = 0;        // server id; -1 for a plan not yet saved
    std::string Guid;  // created on the device
    int Type = 0;      // 0 ordinary, 1 spray-paint
    std::string Name;
    int CarId = 0;  // CarStyle id
    std::string Thumb;
    int StyleSeriesId = 0;
    int StyleCategoryId = 0;
    std::vector<int> StyleTagIds;
    int AccessLevel = 0;     // 1 public, 0 private
    std::string ModifyTime;  // the plan record's timestamp at its last save

    template <class M>
    void Map(M& m) {
        m("Id", Id);
        m("Guid", Guid);
        m("Type", Type);
        m("Name", Name);
        m("CarId", CarId);
        m("Thumb", Thumb);
        m("StyleSeriesId", StyleSeriesId);
        m("StyleCategoryId", StyleCategoryId);
        m("StyleTagIds", StyleTagIds);
        m("AccessLevel", AccessLevel);
        m("ModifyTime", ModifyTime);
    }

    bool IsPublic() const { return AccessLevel == 1; }
};

}  // namespace Models
