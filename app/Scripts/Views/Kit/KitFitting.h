// The body kit of the loaded car as undo and redo bring it back: the kit fitted, the plan's kit,
// optional-part and light-option records, the part paints, and the kit parts whose look was chosen. Restoring refits the kit from the bundle cache, puts the optional and
// light parts back with their records and repaints, so that car and plan are as they were saved.
#pragma once

#include <memory>
#include <map>
#include <string>
#include <vector>

#include "Configs/KitConfig.h"
#include "Configs/LightConfig.h"
#include "Configs/OptionalConfig.h"
#include "Helper/ColorHelper.h"

class KitFitting {
public:
    // Kit part ids whose look was chosen on the screen: true the body colour, false the part's kit
    // material. A part not listed looks as the fit left it.
    using Looks = std::map<std::string, bool>;

    // The car as it is now, with the looks chosen so far.
    static KitFitting Save(Looks looks);
    void Restore() const;

    int KitIndex() const { return kitIndex; }
    const Looks& PartLooks() const { return looks; }

    // Puts the fitted kit's material `code` on the kit part's pieces; false when the kit has none for it.
    static bool ApplyKitMaterial(const std::string& partialId, const std::string& code);

private:
    int kitIndex = -1;
    std::shared_ptr<Configs::KitConfig> kit;
    std::vector<std::shared_ptr<Configs::OptionalConfig>> optionals;
    std::vector<std::shared_ptr<Configs::LightConfig>> lights;
    ColorHelper::PaintRecords paint;
    Looks looks;
};
