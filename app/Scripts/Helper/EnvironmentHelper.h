// The loaded environment backdrop. Main thread only.
#pragma once

// The kind of the loaded environment scene.
enum class EnvironmentType { None = 0, Panoramic = 1, Photograph = 2, AR = 3 };

class EnvironmentHelper {
public:
    EnvironmentHelper() = delete;

    // None before any environment is loaded.
    static inline ::EnvironmentType EnvironmentType = ::EnvironmentType::None;
};
