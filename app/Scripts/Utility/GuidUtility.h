// Ids made on the device: short ids for decals and GUIDs for plans.
#pragma once

#include <string>

class GuidUtility {
public:
    GuidUtility() = delete;

    // A new 8-character id of 0-9 and a-y.
    static std::string Guid() { return GenerateUniqueText(8); }
    // A new id of num characters (at most 8) of 0-9 and a-y, from the bytes of a new random GUID.
    static std::string GenerateUniqueText(int num);
    // A new random GUID: 32 lower-case hex digits in groups 8-4-4-4-12 joined by "-".
    static std::string NewGuid();
};
