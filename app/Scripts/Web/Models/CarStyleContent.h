// The content of one car model, found by Id = CarStyle.Id.
#pragma once

#include <string>
#include <vector>

#include "Web/Models/ColorCategory.h"
#include "Web/Models/DrivingForce.h"
#include "Web/Models/ExhaustPipe.h"
#include "Web/Models/OriginalRim.h"
#include "Web/Models/PartGroup.h"

namespace Models {

struct CarStyleContent {
    int Id = 0;
    std::string Name;
    std::string Bundle;  // profile bundle; empty: the model is not online
    std::vector<ColorCategory> OriginalColors;
    std::vector<PartGroup> PartGroups;
    std::vector<OriginalRim> OriginalRims;    // looked up before the rim catalogue
    std::vector<ExhaustPipe> ExhaustPipes;    // carried, not read
    std::vector<DrivingForce> DrivingForces;  // carried, not read

    template <class M>
    void Map(M& m) {
        m("Id", Id);
        m("Name", Name);
        m("Bundle", Bundle);
        m("OriginalColors", OriginalColors);
        m("PartGroups", PartGroups);
        m("OriginalRims", OriginalRims);
        m("ExhaustPipes", ExhaustPipes);
        m("DrivingForces", DrivingForces);
    }
};

}  // namespace Models
