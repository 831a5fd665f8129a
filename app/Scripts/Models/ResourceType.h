// Kinds of resource filters; a filter applies to a kind when its Type is the kind's name.
#pragma once

#include <string_view>

enum class ResourceType : int {
    CarBrand = 0,
    CarPaintBrand = 1,
    TireBrand = 2,
    CaliperBrand = 3,
    BrakeDiscBrand = 4,
    RimBrand = 5,
    ProtectEdgeBrand = 6,
    NutBrand = 7,
    CarType = 8,
    CarStyle = 9,
};

// The kind's name; empty for a value that is no kind.
constexpr std::string_view ToString(ResourceType type) {
    constexpr std::string_view names[] = {"CarBrand", "CarPaintBrand",    "TireBrand", "CaliperBrand", "BrakeDiscBrand",
                                          "RimBrand", "ProtectEdgeBrand", "NutBrand",  "CarType",      "CarStyle"};
    const int index = static_cast<int>(type);
    return index >= 0 && index < 10 ? names[index] : std::string_view{};
}
