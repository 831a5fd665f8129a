// The kits and optional parts of the loaded car.
#pragma once

#include <string>
#include <vector>

#include "Models/KitProfile.h"
#include "engine/Routine.h"

class KitHelper {
public:
    KitHelper() = delete;

    // The standard kit material codes with their display names ("Config/kitmaterials").
    static std::vector<StandardKitMaterial> StandardKitMaterials;

    // Creates "kitroot" under CarHelper::CarBody with an identity local pose, reads the standard
    // kit materials.
    static void Prepare();
    // Checks the plan's body kit and optional-part kits against the car type's catalogue kits: a
    // code the catalogue does not know, or whose kit has no bundle, is reported and skipped.
    static engine::Routine Init();
    // The factory body.
    static void Clear();
    // Hides the loading overlay kits show.
    static void UnLoad();

private:
    static const bool resetRegistered;
};
