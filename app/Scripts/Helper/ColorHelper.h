// Paint and material colours of the loaded car's parts: the tagging of the body parts and the copying
// of colour records.
#pragma once

#include <memory>

#include "Configs/ColorConfig.h"

class ColorHelper {
public:
    ColorHelper() = delete;

    // Walks every node under CarHelper::CarBody whose name holds "_", does not start with "x" and is
    // in the part table: layer "Painter" when the part takes decals; tag "body" when the first paint
    // group lists it, otherwise "nonbody".
    static void Prepare();

    // Copies every member but PartialId (run-time part objects included); nothing when either is none.
    static void CopyValueTo(const std::shared_ptr<Configs::ColorConfig>& source, const std::shared_ptr<Configs::ColorConfig>& target);
    // A new record with every member of source; the part objects are the same objects.
    static std::shared_ptr<Configs::ColorConfig> Clone(const std::shared_ptr<Configs::ColorConfig>& source);
};
