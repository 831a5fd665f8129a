/*
 * Parses the nested slot texts of the three slot lists; a failure is logged and the remaining
 * slots are still read.
 */
#include "Models/CarSettingProfile.h"

#include "engine/Debug.h"

void CarSettingProfile::ReadSubOptionals() {
    for (auto* slots : {&Optionals, &LightOptionals, &InteriorOptionals})
        for (Optional& slot : *slots)
            if (const engine::Result<void> read = slot.ReadSubs(); !read)
                engine::Debug::LogError("Sub-options of \"" + slot.Id + "\" do not read: " + read.Error().message);
}
