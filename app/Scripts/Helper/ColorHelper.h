// Paint, glass, lamp-shell, interior and decal materials and colours of the loaded car's parts, and
// the colour bus through which the colour panels publish what the user picks. Main thread only.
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

    using Records = std::vector<std::shared_ptr<Configs::ColorConfig>>;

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
    // The part being edited ("body" or a part id; empty while no paint screen exists). "body" also
    // makes the paint operations summarise their first record in the plan's BodyColor.
    static std::string PartialId;
    // The material code under the colour panel's drum, or the film kind last chosen.
    static std::string CurrentMaterial;

    // --- fixed material codes
    static constexpr std::string_view DefaultMaterial = "gaoguang";
    static constexpr std::string_view DefaultGlassMaterial = "liangguang";
    static constexpr std::string_view DefaultRimMaterial = "paoguang";

    // --- materials and colours of scene objects
    // The shared material kind + "/" + code of the base-assets bundle, or none (reported).
    static std::shared_ptr<engine::Material> GetMaterialByCode(std::string_view code, MaterialType kind);
    // A colour-shift material, the one kind with a second (sub) colour: its code holds "bianselong".
    static bool IsColorShift(std::string_view matCode) { return matCode.find("bianselong") != std::string_view::npos; }
    // Sets the main colour, and "_Rimcolor" as the material code asks: each of red, green and blue
    // raised by 50 for "gaoguangjinshu", lowered by 70 for "tangguo", the sub colour for colour-shift
    // materials; other codes leave it alone.
    static void ChangeColor(engine::Material& material, engine::Rgba8 color, engine::Rgba8 subColor,
                            std::string_view matCode);
    // The same on each target's own material.
    static void ChangeColor(const std::vector<engine::SceneObject*>& targets, engine::Rgba8 color,
                            engine::Rgba8 subColor, std::string_view matCode);
    // Gives the target a copy of the material with the target's "_MainTex" and "_OcclusionMap"
    // ("_Occlusion" 1 with one, else 0), the environment's reflection for "_CubemapHDR", and with
    // keepColor the target's colour; nothing without a material.
    static void ChangeMaterial(engine::SceneObject* target, const std::shared_ptr<engine::Material>& material,
                               bool keepColor);
    // The same on each target, keeping its colour.
    static void ChangeMaterial(const std::vector<engine::SceneObject*>& targets,
                               const std::shared_ptr<engine::Material>& material);
    // A copy of the material with the part's red, green and blue and the material's alpha.
    static void ChangeGlassMaterial(engine::SceneObject* target, const std::shared_ptr<engine::Material>& material);
    // The part's main colour, all four channels.
    static void ChangeGlassColor(engine::SceneObject* target, engine::Rgba8 color);
    static void ChangeInteriorColor(engine::SceneObject* target, engine::Rgba8 color);
    // Per decal object: a copy of the material that keeps the object's colour, render queue, main
    // texture and its scale (a mirrored twin's flip with it), and the environment's reflection.
    static void ChangeDecalMaterial(const std::vector<engine::SceneObject*>& decals,
                                    const std::shared_ptr<engine::Material>& material);
    // Flashes the material for a second: its rim light for paints with "_Rimcolor", else its colour
    // towards white; nothing while that material is already flashing.
    static void DoFlashing(const std::shared_ptr<engine::Material>& material);
    static bool IsFlashing(const engine::Material* material);

    // --- colour records
    // Copies every member but PartialId (run-time part objects included); nothing when either is none.
    static void CopyValueTo(const std::shared_ptr<Configs::ColorConfig>& source,
                            const std::shared_ptr<Configs::ColorConfig>& target);
    // A new record with every member of source; the part objects are the same objects.
    static std::shared_ptr<Configs::ColorConfig> Clone(const std::shared_ptr<Configs::ColorConfig>& source);

    // Body and part paint, on each record's part and its mirror twin. The names ending in Only change
    // the car alone; the others also merge the records into the plan's PartialsColor.
    static void ChangePaintMaterialOnly(const Records& records);
    static void ChangePaintMaterial(const Records& records);
    static void ChangePaintColorOnly(const Records& records);
    static void ChangePaintColor(const Records& records);
    // Material and colours together.
    static void ChangePaint(const Records& records);

    // The plan's part paints and body colour, as copies: what an undo of a paint change goes back to.
    struct PaintRecords {
        Records partials;
        std::shared_ptr<Configs::ColorConfig> body;
    };
    static PaintRecords SavePaint();
    // Puts saved paints back in the plan and repaints the target's parts ("body" or a part id) from
    // them; a part without a record gets its factory paint back.
    static void RestorePaint(const PaintRecords& saved, std::string_view target);

    // Window glass ("13_" parts, Glass materials) and lamp shells (LampShell materials); the stored
    // forms merge the record into the plan's GlassColor.
    static void ChangeGlassMaterialOnly(const std::shared_ptr<Configs::ColorConfig>& record);
    static void ChangeGlassMaterial(const std::shared_ptr<Configs::ColorConfig>& record);
    static void ChangeGlassColorOnly(const std::shared_ptr<Configs::ColorConfig>& record);
    static void ChangeGlassColor(const std::shared_ptr<Configs::ColorConfig>& record);
    static void ChangeGlass(const std::shared_ptr<Configs::ColorConfig>& record);
    static void ChangeGlass(const Records& records);

    // The plan's glass records and a part's own material, as copies: what an undo of a glass change
    // goes back to.
    struct GlassRecords {
        Records glass;
        bool listed = false;  // the plan had a glass list at all
        engine::Ref<engine::SceneObject> part;
        std::shared_ptr<engine::Material> material;
    };
    static GlassRecords SaveGlass(std::string_view partialId);
    static void RestoreGlass(const GlassRecords& saved);

    // Interior parts; the stored forms merge the record into the plan's InteriorColor. A code that
    // is empty or "Original" keeps the part's material.
    static void ChangeInteriorMaterialOnly(const std::shared_ptr<Configs::ColorConfig>& record);
    static void ChangeInteriorMaterial(const std::shared_ptr<Configs::ColorConfig>& record);
    static void ChangeInteriorColorOnly(const std::shared_ptr<Configs::ColorConfig>& record);
    static void ChangeInteriorColor(const std::shared_ptr<Configs::ColorConfig>& record);
    static void ChangeInterior(const std::shared_ptr<Configs::ColorConfig>& record);
    // The plan's interior records as the interior is built: material, then colour; nothing stored.
    static void InitInteriorColors(const Records& records);

    // --- life cycle
    // Switches the car's reflective materials to the current environment's reflections, then walks
    // the car body and every node under it whose name holds "_", does not start with "x" and is in
    // the part table: layer "Painter" when the part takes decals; tag "body" when the first paint
    // group lists it, else tag "nonbody" (remembering its factory material) when the part table
    // calls it non-body.
    static void Prepare();
    // Applies the factory paint of every paint group, then the plan's part paints and its glass;
    // records of missing parts and glass records of the tint codes "0", "5" … "100" leave the plan.
    static void Init();
    // Puts every remembered factory material back and empties the plan's part paints.
    static void Clear();
    // Paints a second car (the compare car under root) in the factory paint of every paint group.
    static void ContrastInit(engine::SceneObject* root);

private:
    static const bool resetRegistered;
};
