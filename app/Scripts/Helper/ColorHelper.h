// Paint and material colours of the loaded car's parts: the tagging of the body parts, the plan's
// paint applied to them, and the copying of colour records.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "Configs/ColorConfig.h"
#include "Helper/MaterialType.h"
#include "engine/Event.h"
#include "engine/Math.h"
#include "engine/Render/Material.h"

class ColorHelper {
public:
    ColorHelper() = delete;

    // --- the colour bus between the colour panels and the screens that paint
    // A colour was picked (always a committed change): colour, sub colour.
    static engine::Event<engine::Color, engine::Color> OnColorChanged;
    // A catalogue film colour was picked (a commit): brand id, colour id, colour, sub colour.
    static engine::Event<int, int, engine::Color, engine::Color> OnFilmChanged;
    // A material or film kind was picked: false while a drum is dragged, true once it settled.
    static engine::Event<std::string, bool> OnMaterialChanged;
    // The palette moved (false: preview) or was released on a new colour (true: commit).
    static engine::Event<engine::Color, engine::Color, bool> OnPaletteValueChanged;
    // A paint target was picked: "body" or a part id.
    static engine::Event<std::string> OnPartialsChanged;
    // The part being edited ("body" or a part id; empty while no paint screen exists).
    static std::string PartialId;
    // The material code under the colour panel's drum, or the film kind last chosen.
    static std::string CurrentMaterial;

    // The shared material kind + "/" + code of the base-assets bundle, or none (reported).
    static std::shared_ptr<engine::Material> GetMaterialByCode(std::string_view code, MaterialType kind);
    // Sets each target's main colour, and its "_Rimcolor" as the material code asks: raised by 50
    // for "gaoguangjinshu", lowered by 70 for "tangguo", the sub colour for codes holding
    // "bianselong", none otherwise.
    static void ChangeColor(const std::vector<engine::SceneObject*>& targets, engine::Rgba8 color, engine::Rgba8 subColor,
                            std::string_view matCode);

    // Walks every node under CarHelper::CarBody whose name holds "_", does not start with "x" and is
    // in the part table: layer "Painter" when the part takes decals; tag "body" when the first paint
    // group lists it, otherwise "nonbody"; remembers the factory material of non-body parts.
    static void Prepare();
    // Applies the factory paint of every paint group, the plan's body paint, its part paints and its
    // glass; records of missing parts (and glass records of the plain tint codes) leave the plan.
    static void Init();
    // Puts every remembered factory material back and empties the plan's part paints.
    static void Clear();

    // Copies every member but PartialId (run-time part objects included); nothing when either is none.
    static void CopyValueTo(const std::shared_ptr<Configs::ColorConfig>& source, const std::shared_ptr<Configs::ColorConfig>& target);
    // A new record with every member of source; the part objects are the same objects.
    static std::shared_ptr<Configs::ColorConfig> Clone(const std::shared_ptr<Configs::ColorConfig>& source);

    // Gives each target's renderer a copy of the material keeping the target's "_MainTex",
    // "_OcclusionMap" (with "_Occlusion" 1 when there is one, else 0) and colour; nothing without one.
    static void ChangeMaterial(const std::vector<engine::SceneObject*>& targets, const std::shared_ptr<engine::Material>& material);

private:
    static const bool resetRegistered;
};
