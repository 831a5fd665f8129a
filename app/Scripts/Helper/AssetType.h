// Kinds of downloaded assets. The value is written into cache names, so values never change; the last
// three only class files of the cache inventory.
#pragma once

enum class AssetType : int {
    Tire = 0,
    Caliper = 1,
    BrakeDisc = 2,
    Rim = 3,
    ProtectEdge = 7,
    Nut = 8,
    CarPaint = 4,
    WindowGlass = 5,
    LampShell = 6,
    Common = 10,
    CarType = 11,
    CarStyle = 12,
    Environment = 13,
    ADContent = 14,
    Interiors = 15,
    CarKit = 16,
    Picture = 17,
    Tutorials = 18,
    ProductDetail = 19,
    PaintTexture = 30,
    Unknown = 101,  // a cache file whose name is neither 40 nor 32 characters long
    Legacy = 102,   // a 32-character name of the older naming
    Invalid = 103,  // a series-bound file whose series is not in the catalogue
};
