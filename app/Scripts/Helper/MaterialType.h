// The material families of the shared base-assets bundle, used as its folder names.
#pragma once

enum class MaterialType { Paints = 0, Decals = 1, Rims = 2, Glass = 3, LampShell = 4, Interiors = 5 };
