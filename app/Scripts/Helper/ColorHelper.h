// Paint and material colours of the loaded car's parts: the tagging of the body parts and the copying
// of colour records.
#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "Configs/ColorConfig.h"
#include "Helper/MaterialType.h"
#include "engine/Math.h"
#include "engine/Render/Material.h"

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

    // The shared material kind + "/" + code of the base-assets bundle (not to be changed: copy it);
    // none, reported as missing, when the bundle lacks it.
    static std::shared_ptr<engine::Material> GetMaterialByCode(std::string_view code, MaterialType kind);
    // Gives each target's renderer a copy of the material keeping the target's "_MainTex",
    // "_OcclusionMap" (with "_Occlusion" 1 when there is one, else 0) and colour; nothing without one.
    static void ChangeMaterial(const std::vector<engine::SceneObject*>& targets, const std::shared_ptr<engine::Material>& material);
    // The main colour of each target's material, then "_Rimcolor" by material code: "gaoguangjinshu"
    // the colour brightened by 50, "tangguo" darkened by 70, a code holding "bianselong" the sub
    // colour, any other code none.
    static void ChangeColor(const std::vector<engine::SceneObject*>& targets, engine::Rgba8 color, engine::Rgba8 subColor, std::string_view matCode);
};
