// The scene environment around the car: which kind of environment scene is loaded.
#pragma once

class EnvironmentHelper {
public:
    EnvironmentHelper() = delete;

    enum class Type { None = 0, Panoramic = 1, Photograph = 2, AR = 3 };

    // The kind of the loaded environment scene; None before any environment is loaded.
    static Type EnvironmentType;

private:
    static const bool resetRegistered;
};
