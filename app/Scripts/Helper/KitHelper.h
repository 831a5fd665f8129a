// The kits and optional parts of the loaded car.
#pragma once

#include <vector>

#include "Models/KitProfile.h"

class KitHelper {
public:
    KitHelper() = delete;

    // The standard kit material codes with their display names ("Config/kitmaterials").
    static std::vector<StandardKitMaterial> StandardKitMaterials;

    // Creates "kitroot" under CarHelper::CarBody with an identity local pose and reads the standard
    // kit materials.
    static void Prepare();

private:
    static const bool resetRegistered;
};
