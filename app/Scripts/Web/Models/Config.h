// The web configuration: the server's settings document for the app, stored as "webconfig".
#pragma once

#include <string>
#include <vector>

#include "Web/Models/BasicBundle.h"
#include "Web/Models/Basics.h"
#include "Web/Models/Environment.h"
#include "Web/Models/Language.h"
#include "Web/Models/MaterialSetting.h"
#include "Web/Models/RimStyle.h"
#include "Web/Models/StyleCategory.h"
#include "Web/Models/StyleSeries.h"

namespace Models {

// Holds the settings as plain values and exposes them through one template, Map, which hands a
// visitor each field by reference under a text key. The visitor decides what happens to the field,
// so a field left out of Map stays at its default whatever the visitor does. Nested lists are
// passed whole.
struct Config {
    std::string Timestamp;  // empty: no configuration received yet
    std::string CarsTimestamp;
    std::string GenericContentTimestamp;
    std::string ADTimestamp;
    // The capital S in Stamp is repeated in the Map key, unlike the other timestamps; the two
    // spellings must stay in step.
    std::string PostsTimeStamp;
    std::vector<MaterialSetting> PaintMaterials;
    std::vector<MaterialSetting> GlassFilmMaterials;
    std::vector<RimStyle> RimStyles;
    std::vector<Language> Languages;  // carried, not read
    // Qualified because the member has the same name as its type, which it hides inside the
    // struct.
    std::vector<Models::StyleSeries> StyleSeries;
    std::vector<StyleCategory> StyleCategorys;
    std::vector<Environment> Environments;
    std::vector<BasicBundle> BasicBundles;
    Models::Basics Basics;

    template <class M>
    void Map(M& m) {
        m("Timestamp", Timestamp);
        m("CarsTimestamp", CarsTimestamp);
        m("GenericContentTimestamp", GenericContentTimestamp);
        m("ADTimestamp", ADTimestamp);
        m("PostsTimeStamp", PostsTimeStamp);
        m("PaintMaterials", PaintMaterials);
        m("GlassFilmMaterials", GlassFilmMaterials);
        m("RimStyles", RimStyles);
        m("Languages", Languages);
        m("StyleSeries", StyleSeries);
        m("StyleCategorys", StyleCategorys);
        m("Environments", Environments);
        m("BasicBundles", BasicBundles);
        m("Basics", Basics);
    }
};

}  // namespace Models
