// The scene environment around the car: which kind of environment scene is loaded.
#pragma once

#include "engine/Event.h"
#include "engine/Routine.h"

class EnvironmentHelper {
public:
    EnvironmentHelper() = delete;

    enum class Type { None = 0, Panoramic = 1, Photograph = 2, AR = 3 };

    // The kind of the loaded environment scene; None before any environment is loaded.
    static Type EnvironmentType;

    // A routine for the caller's own host that shows the cover environment and calls `opened`
    // once while it is shown.
    static engine::Routine OpenCoverEnvironment(engine::Action<> opened);

private:
    static const bool resetRegistered;
};
