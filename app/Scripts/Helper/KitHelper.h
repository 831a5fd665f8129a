// The kits and optional parts of the loaded car.
#pragma once

class KitHelper {
public:
    KitHelper() = delete;

    // Creates "kitroot" under CarHelper::CarBody with an identity local pose.
    static void Prepare();
};
