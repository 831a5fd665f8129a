/*
 * Turns colour records into materials on the car's scene objects and, in the storing variants,
 * into entries of the current plan. A record's code selects a shared material, a private copy of
 * it goes onto the part's renderer, and colours are written afterwards because the copy replaces
 * whatever was set before. Prepare must run before Init or any painting, since it remembers the
 * materials the parts carry at that moment; FactoryPaint and Clear later return to them. The
 * remembered materials, the running flashes, the events and the two selection strings are static
 * state shared by all callers and emptied by the reset hook.
 */
#include "Helper/ColorHelper.h"

#include <algorithm>
#include <set>

#include "Helper/BaseAssetHelper.h"
#include "Helper/CarHelper.h"
#include "Helper/ConfigHelper.h"
#include "Helper/EnvironmentHelper.h"
#include "Helper/FeedbackHelper.h"
#include "Models/HSBColor.h"
#include "engine/Engine.h"
#include "engine/Render/Renderer.h"
#include "engine/Transform.h"
#include "engine/Tween.h"

using engine::Material;
using engine::SceneObject;

namespace {

// Length of one leg; a full flash there and back takes twice this, one second.
constexpr float kFlashSeconds = 0.5f;

// Factory materials of the non-body parts, by part object.
std::vector<std::pair<engine::Ref<SceneObject>, std::shared_ptr<Material>>> originalMaterials;
// The materials whose flash is running.
std::set<const Material*> flashing;

const char* KindName(MaterialType kind) {
    // Indexed by the enumerator's numeric value, so the order must match MaterialType. A new kind
    // needs its name at the same position, or the lookup reads past the array.
    static const char* const names[] = {"Paints", "Decals", "Rims", "Glass", "LampShell", "Interiors"};
    return names[static_cast<int>(kind)];
}

// Points "_CubemapHDR" at the environment's texture of the same name, when the material has one.
void BindReflection(Material& material) {
    if (const auto cubemap = material.GetTexture("_CubemapHDR"))
        if (auto current = EnvironmentHelper::GetCubemapHDR(cubemap->name))
            material.SetTexture("_CubemapHDR", std::move(current));
}

// Folds a null part into the null renderer result, so callers need one test for both.
engine::Renderer* RendererOf(SceneObject* part) { return part ? part->Get<engine::Renderer>() : nullptr; }

// The sum is made in int and clamped before narrowing, so it cannot wrap: 230 raised by 50 gives
// 255 rather than 24, and 40 lowered by 70 gives 0.
uint8_t Shifted(uint8_t channel, int by) { return static_cast<uint8_t>(std::clamp(channel + by, 0, 255)); }

// A record without a colour yields black with alpha 0, so applying it still overwrites the colour
// of the part.
engine::Rgba8 Rgba(const std::optional<std::string>& text) {
    return text ? static_cast<engine::Rgba8>(HSBColor(*text)) : engine::Rgba8{0, 0, 0, 0};
}

std::string Code(const Configs::ColorConfig& record) { return record.MatCode.value_or(""); }

// The part and, when it has one, its mirror twin.
std::vector<SceneObject*> WithTwin(SceneObject* part) {
    // An empty list for a null part lets the callers' loops do nothing without a test of their
    // own.
    if (!part) return {};
    std::vector<SceneObject*> parts{part};
    if (SceneObject* twin = CarHelper::GetMirrorPartial(part)) parts.push_back(twin);
    return parts;
}

// The paint material of a record: the car's own "OriginalPaints/" material for an original record
// when the car bundle has it, else the shared Paints material.
std::shared_ptr<Material> PaintMaterial(const Configs::ColorConfig& record) {
    // If the car's own material is missing, control falls through to the shared one. If that is
    // missing too, the result is null and ChangeMaterial leaves the part as it is.
    if (record.Original)
        if (auto own = CarHelper::Load<Material>("OriginalPaints/" + Code(record))) return own;
    return ColorHelper::GetMaterialByCode(Code(record), MaterialType::Paints);
}

void PaintColours(const Configs::ColorConfig& record, SceneObject* part) {
    ColorHelper::ChangeColor(WithTwin(part), Rgba(record.Color), Rgba(record.SubColor), Code(record));
}

// Material, then colours, on each record's part and its twin.
void Paint(const ColorHelper::Records& records) {
    for (const auto& record : records) {
        const auto material = PaintMaterial(*record);
        // The material goes first: ChangeMaterial installs a new copy that keeps only the main
        // colour, so a rim colour set earlier would be lost with the old material.
        for (SceneObject* part : WithTwin(record->Partial.Get())) ColorHelper::ChangeMaterial(part, material, true);
        PaintColours(*record, record->Partial.Get());
    }
}

// Glass material, then the record's colour.
void Glaze(const std::shared_ptr<Configs::ColorConfig>& record) {
    // The order decides the final alpha: the material step takes alpha from the shared material,
    // then the colour step overwrites all four channels with the record's.
    ColorHelper::ChangeGlassMaterialOnly(record);
    ColorHelper::ChangeGlassColorOnly(record);
}

// The plan's BodyColor, made when the plan has none.
Configs::ColorConfig& BodyColor() {
    // Held by reference so that a newly made record lands in the plan itself. The plan must exist;
    // callers check that through PaintsTheBody.
    auto& body = CarHelper::Config()->BodyColor;
    if (!body) body = std::make_shared<Configs::ColorConfig>();
    return *body;
}

bool PaintsTheBody(const ColorHelper::Records& records) {
    // The empty test guards the callers' use of records.front(), and the Config test guards
    // BodyColor.
    return ColorHelper::PartialId == "body" && !records.empty() && CarHelper::Config();
}

bool IsWindow(const SceneObject* part) { return part->Name().starts_with("13_"); }

// The tint codes "0", "5" … "100" that a glass record may carry from older plans; such a record
// is not applied and leaves the plan.
bool PlainTint(const Configs::ColorConfig& record) {
    // Compares whole strings: "50" matches, while "52" and "050" do not. A record without a code
    // matches nothing and stays.
    for (int value = 0; value <= 100; value += 5)
        if (record.MatCode == std::to_string(value)) return true;
    return false;
}

// Resolves each record's part, from the last record to the first, dropping those whose part is not
// on the car and those refused.
template <class Refused>
void Resolve(ColorHelper::Records& records, Refused refused) {
    // Walking backwards keeps the iterator valid across erase. With a, b, c and b dropped, erase
    // returns the position now holding c, and the next decrement reaches a.
    for (auto it = records.end(); it != records.begin();) {
        --it;
        // A null record or one without a part id ends up with no part and is dropped like one
        // whose part is not on the car.
        SceneObject* partial = *it && (*it)->PartialId ? CarHelper::GetPartialById(*(*it)->PartialId) : nullptr;
        // The part test comes first, so refused never receives a null record.
        if (!partial || refused(**it))
            it = records.erase(it);
        else
            (*it)->Partial = partial;
    }
}

void Tag(SceneObject* node, const std::vector<PartialSetting>& partials, const std::vector<std::string>& bodyParts) {
    const std::string& name = node->Name();
    // A node failing this test is only skipped itself; its children are still visited below.
    if (name.find('_') != std::string::npos && !name.starts_with('x')) {
        const auto partial =
            std::find_if(partials.begin(), partials.end(), [&](const PartialSetting& p) { return p.Id == name; });
        if (partial != partials.end()) {
            if (partial->Decal) node->SetLayer(engine::Layers::ByName("Painter"));
            // The body list wins over the NonBody flag: a part in both is tagged "body" and its
            // material is not remembered.
            if (std::find(bodyParts.begin(), bodyParts.end(), name) != bodyParts.end()) {
                node->SetTag("body");
            } else if (partial->NonBody) {
                node->SetTag("nonbody");
                // Stores a copy, so later changes to the material on the renderer do not alter the
                // remembered one. Parts without a renderer or material get the tag but no entry.
                if (const auto* renderer = node->Get<engine::Renderer>(); renderer && renderer->SharedMaterial())
                    originalMaterials.emplace_back(node, std::make_shared<Material>(*renderer->SharedMaterial()));
            }
        }
    }
    for (int i = 0; i < node->GetTransform()->ChildCount(); ++i)
        Tag(node->GetTransform()->GetChild(i)->GetSceneObject(), partials, bodyParts);
}

// Tweens a value there and back, kFlashSeconds each way, then calls done.
void FlashValue(float rest, float peak, std::function<void(float)> set, std::function<void()> done) {
    // The callbacks are captured by value because the return tween starts long after this function
    // has returned. Only the end of that second tween calls done.
    engine::Tweens::To(rest, peak, kFlashSeconds, set)
        .SetEase(engine::Ease::InOutQuad)
        .OnComplete([rest, peak, set, done] { engine::Tweens::To(peak, rest, kFlashSeconds, set).OnComplete(done); });
}

}  // namespace

engine::Event<engine::Color, engine::Color> ColorHelper::OnColorChanged;
engine::Event<int, int, engine::Color, engine::Color> ColorHelper::OnFilmChanged;
engine::Event<std::string, bool> ColorHelper::OnMaterialChanged;
engine::Event<engine::Color, engine::Color, bool> ColorHelper::OnPaletteValueChanged;
engine::Event<std::string> ColorHelper::OnPartialsChanged;
std::string ColorHelper::PartialId;
std::string ColorHelper::CurrentMaterial;

// The comma expression exists to get the hook registered during static initialisation; the flag
// itself is just true. New static state of this class has to be cleared in this hook as well, or
// it survives a reset.
const bool ColorHelper::resetRegistered = (engine::Engine::AddResetHook([] {
                                               originalMaterials.clear();
                                               // A flash still running may finish after this;
                                               // erasing a key that is no longer in the set does
                                               // nothing.
                                               flashing.clear();
                                               OnColorChanged.Clear();
                                               OnFilmChanged.Clear();
                                               OnMaterialChanged.Clear();
                                               OnPaletteValueChanged.Clear();
                                               OnPartialsChanged.Clear();
                                               PartialId.clear();
                                               CurrentMaterial.clear();
                                           }),
                                           true);

std::shared_ptr<Material> ColorHelper::GetMaterialByCode(std::string_view code, MaterialType kind) {
    // Paints with code "gaoguang" gives "Paints/gaoguang". An empty code gives "Paints/", which
    // goes through the same lookup and report.
    const std::string name = std::string(KindName(kind)) + "/" + std::string(code);
    if (auto material = BaseAssetHelper::Load<Material>(name)) return material;
    FeedbackHelper::ReportLog("缺少" + std::string(KindName(kind)) + "/" + std::string(code) + "材质！");
    return nullptr;
}

void ColorHelper::ChangeColor(Material& material, engine::Rgba8 color, engine::Rgba8 subColor,
                              std::string_view matCode) {
    material.SetColor(color.ToColor());
    // Stays empty for codes without a rim rule, so the material's existing "_Rimcolor" is kept.
    // The shifted rims carry over the main colour's alpha unchanged.
    std::optional<engine::Rgba8> rim;
    if (matCode == "gaoguangjinshu")
        rim = engine::Rgba8{Shifted(color.r, 50), Shifted(color.g, 50), Shifted(color.b, 50), color.a};
    else if (matCode == "tangguo")
        rim = engine::Rgba8{Shifted(color.r, -70), Shifted(color.g, -70), Shifted(color.b, -70), color.a};
    else if (IsColorShift(matCode))
        rim = subColor;
    if (rim) material.SetColor("_Rimcolor", rim->ToColor());
}

void ColorHelper::ChangeColor(const std::vector<SceneObject*>& targets, engine::Rgba8 color, engine::Rgba8 subColor,
                              std::string_view matCode) {
    // Targets that are null or have no renderer or material are passed over, so one such part does
    // not stop the rest.
    for (SceneObject* target : targets)
        if (auto* renderer = RendererOf(target))
            if (const auto material = renderer->GetMaterial()) ChangeColor(*material, color, subColor, matCode);
}

void ColorHelper::ChangeMaterial(SceneObject* target, const std::shared_ptr<Material>& material, bool keepColor) {
    auto* renderer = RendererOf(target);
    if (!material || !renderer) return;
    // Read before the swap at the end, because textures and colour are taken over from the
    // material being replaced.
    const auto current = renderer->SharedMaterial();
    // The given material may be shared by many parts. Writing this part's textures into it
    // directly would show on all of them.
    auto copy = std::make_shared<Material>(*material);
    const auto occlusion = current ? current->GetTexture("_OcclusionMap") : nullptr;
    copy->SetMainTexture(current ? current->MainTexture() : nullptr);
    copy->SetTexture("_OcclusionMap", occlusion);
    copy->SetFloat("_Occlusion", occlusion ? 1.0f : 0.0f);
    BindReflection(*copy);
    // Without keepColor, or when the part had no material, the copy shows the colour of the given
    // material.
    if (keepColor && current) copy->SetColor(current->GetColor());
    renderer->SetSharedMaterial(std::move(copy));
}

void ColorHelper::ChangeMaterial(const std::vector<SceneObject*>& targets, const std::shared_ptr<Material>& material) {
    for (SceneObject* target : targets) ChangeMaterial(target, material, true);
}

void ColorHelper::ChangeGlassMaterial(SceneObject* target, const std::shared_ptr<Material>& material) {
    auto* renderer = RendererOf(target);
    if (!material || !renderer) return;
    auto copy = std::make_shared<Material>(*material);
    // A part coloured (0.2, 0.3, 0.4, 0.9) given a material of alpha 0.5 ends as (0.2, 0.3, 0.4,
    // 0.5). A part with no material yet takes the new one's colour whole. Unlike in
    // ChangeMaterial, no textures are carried over.
    if (const auto current = renderer->SharedMaterial()) {
        const engine::Color own = current->GetColor();
        copy->SetColor({own.r, own.g, own.b, material->GetColor().a});
    }
    renderer->SetSharedMaterial(std::move(copy));
}

void ColorHelper::ChangeGlassColor(SceneObject* target, engine::Rgba8 color) {
    if (auto* renderer = RendererOf(target))
        if (const auto material = renderer->GetMaterial()) material->SetColor(color.ToColor());
}

// Interior parts need the same plain write of the main colour as glass, with no rim rule.
void ColorHelper::ChangeInteriorColor(SceneObject* target, engine::Rgba8 color) { ChangeGlassColor(target, color); }

void ColorHelper::ChangeDecalMaterial(const std::vector<SceneObject*>& decals,
                                      const std::shared_ptr<Material>& material) {
    if (!material) return;
    for (SceneObject* decal : decals) {
        auto* renderer = RendererOf(decal);
        const auto current = renderer ? renderer->SharedMaterial() : nullptr;
        // A decal's texture and placement live only in its current material, so an object without
        // one has nothing to carry over and is skipped.
        if (!current) continue;
        auto copy = std::make_shared<Material>(*material);
        // The render queue sets the drawing order, so keeping it preserves how overlapping decals
        // stack.
        copy->SetRenderQueue(current->GetRenderQueue());
        copy->SetMainTexture(current->MainTexture());
        copy->SetMainTextureScale(current->MainTextureScale());
        BindReflection(*copy);
        copy->SetColor(current->GetColor());
        renderer->SetSharedMaterial(std::move(copy));
    }
}

bool ColorHelper::IsFlashing(const Material* material) { return flashing.contains(material); }

void ColorHelper::DoFlashing(const std::shared_ptr<Material>& material) {
    // A second flash would read the half-way values as its resting state and end on them, so it is
    // refused until the first one finishes.
    if (!material || IsFlashing(material.get())) return;
    flashing.insert(material.get());
    // The callback holds the material alive, so its address cannot be reused by another material
    // while it is still in the set.
    const auto done = [material] { flashing.erase(material.get()); };
    if (material->HasProperty("_Rimcolor")) {
        // Both rim tweens last equally long, so only this one clears the flashing mark; the other
        // gets an empty callback.
        FlashValue(
            material->GetFloat("_RimLight"), 5, [material](float v) { material->SetFloat("_RimLight", v); }, done);
        FlashValue(
            material->GetFloat("_RimPower"), -2, [material](float v) { material->SetFloat("_RimPower", v); }, [] {});
        return;
    }
    const engine::Color rest = material->GetColor();
    // White takes the resting alpha, so a transparent material brightens without turning opaque.
    const engine::Color white{1, 1, 1, rest.a};
    // The value runs 0 to 1 and back to 0, which ends exactly on the colour read at the start.
    FlashValue(
        0, 1, [material, rest, white](float t) { material->SetColor(engine::Color::Lerp(rest, white, t)); }, done);
}

void ColorHelper::CopyValueTo(const std::shared_ptr<Configs::ColorConfig>& source,
                              const std::shared_ptr<Configs::ColorConfig>& target) {
    if (!source || !target) return;
    // PartialId is left out, so the target record keeps the part id it is stored under.
    target->Color = source->Color;
    target->SubColor = source->SubColor;
    target->MatCode = source->MatCode;
    target->BrandId = source->BrandId;
    target->ColorId = source->ColorId;
    target->Original = source->Original;
    target->Partial = source->Partial;
    target->Partials = source->Partials;
}

std::shared_ptr<Configs::ColorConfig> ColorHelper::Clone(const std::shared_ptr<Configs::ColorConfig>& source) {
    // The source must not be null; CloneOrNone is the variant that passes null through.
    return std::make_shared<Configs::ColorConfig>(*source);
}

// --- paint

void ColorHelper::ChangePaintMaterialOnly(const Records& records) {
    // A list holding only original records changes materials alone, and the parts keep the main
    // colour they had.
    for (const auto& record : records) {
        const auto material = PaintMaterial(*record);
        for (SceneObject* part : WithTwin(record->Partial.Get())) ChangeMaterial(part, material, true);
        // Colours follow each shared material: the whole list again, original records included.
        if (!record->Original) ChangePaintColorOnly(records);
    }
}

void ColorHelper::ChangePaintMaterial(const Records& records) {
    // The car is changed first, then the records are merged into the plan, then the body summary
    // is written. The other storing variants keep this order.
    ChangePaintMaterialOnly(records);
    CarHelper::UpdateColorConfigs(records);
    // Just the code is copied here; the colours already in BodyColor stay. ChangePaintColor does
    // the reverse and leaves the code.
    if (PaintsTheBody(records)) BodyColor().MatCode = records.front()->MatCode;
}

void ColorHelper::ChangePaintColorOnly(const Records& records) {
    for (const auto& record : records) PaintColours(*record, record->Partial.Get());
}

void ColorHelper::ChangePaintColor(const Records& records) {
    ChangePaintColorOnly(records);
    CarHelper::UpdateColorConfigs(records);
    if (PaintsTheBody(records)) {
        BodyColor().Color = records.front()->Color;
        BodyColor().SubColor = records.front()->SubColor;
    }
}

void ColorHelper::ChangePaint(const Records& records) {
    // Paint goes record by record, material then colours, which avoids the repeated recolouring of
    // the whole list in ChangePaintMaterialOnly.
    Paint(records);
    CarHelper::UpdateColorConfigs(records);
    if (PaintsTheBody(records)) {
        BodyColor().MatCode = records.front()->MatCode;
        BodyColor().Color = records.front()->Color;
        BodyColor().SubColor = records.front()->SubColor;
    }
}

namespace {

std::shared_ptr<Configs::ColorConfig> CloneOrNone(const std::shared_ptr<Configs::ColorConfig>& record) {
    // Null entries stay null, so a copied list has the same length and order as its source.
    return record ? ColorHelper::Clone(record) : nullptr;
}

// The part as the car came: the factory paint of its paint group, else its remembered factory
// material; other parts keep what they have.
void FactoryPaint(SceneObject* part) {
    for (const PartGroupSetting& group : CarHelper::Setting()->PartGroups) {
        const auto parts = CarHelper::GetPartialsByGroup(CarHelper::Car.Get(), group.Code);
        // Parts are compared as objects of the loaded car, and the first group that contains the
        // part decides.
        if (std::find(parts.begin(), parts.end(), part) == parts.end()) continue;
        // A temporary record that lets Paint do the work, twin included; it is not entered in the
        // plan.
        auto record = std::make_shared<Configs::ColorConfig>(
            Configs::ColorConfig{.PartialId = part->Name(), .MatCode = group.MatCode});
        record->Color = static_cast<std::string>(HSBColor(group.Color));
        record->Partial = part;
        Paint({record});
        return;
    }
    for (SceneObject* each : WithTwin(part))
        for (const auto& [original, material] : originalMaterials)
            if (original.Get() == each)
                if (auto* renderer = RendererOf(each))
                    renderer->SetSharedMaterial(std::make_shared<Material>(*material));
}

}  // namespace

ColorHelper::PaintRecords ColorHelper::SavePaint() {
    PaintRecords saved;
    // A plan must be loaded; it is used without a test here and in RestorePaint.
    const auto& plan = CarHelper::Config();
    // A missing list is saved as an empty one, and RestorePaint then gives the plan an empty list.
    if (plan->PartialsColor)
        for (const auto& record : *plan->PartialsColor) saved.partials.push_back(CloneOrNone(record));
    saved.body = CloneOrNone(plan->BodyColor);
    return saved;
}

void ColorHelper::RestorePaint(const PaintRecords& saved, std::string_view target) {
    const auto& plan = CarHelper::Config();
    // The saved records are cloned again on the way back, so later edits to the plan do not reach
    // them and the same save can be restored more than once.
    plan->PartialsColor = std::make_shared<Records>();
    for (const auto& record : saved.partials) plan->PartialsColor->push_back(CloneOrNone(record));
    plan->BodyColor = CloneOrNone(saved.body);
    for (const auto& part : CarHelper::GetColorConfigs(target, false)) {
        // The search only decides whether the plan holds a record for this part; the painting uses
        // the record returned by GetColorConfigs.
        const auto stored = std::find_if(plan->PartialsColor->begin(), plan->PartialsColor->end(),
                                         [&](const auto& r) { return r && r->PartialId == part->PartialId; });
        if (stored != plan->PartialsColor->end())
            Paint({part});
        else
            FactoryPaint(part->Partial.Get());
    }
}

// --- glass and lamp shells

void ColorHelper::ChangeGlassMaterialOnly(const std::shared_ptr<Configs::ColorConfig>& record) {
    SceneObject* part = record->Partial.Get();
    // Must precede the call below, since IsWindow reads the part's name.
    if (!part) return;
    // A part whose name starts with "13_" looks its code up under "Glass/", any other part under
    // "LampShell/".
    ChangeGlassMaterial(
        part, GetMaterialByCode(Code(*record), IsWindow(part) ? MaterialType::Glass : MaterialType::LampShell));
}

void ColorHelper::ChangeGlassMaterial(const std::shared_ptr<Configs::ColorConfig>& record) {
    ChangeGlassMaterialOnly(record);
    CarHelper::UpdateGlassColorConfig(record);
}

void ColorHelper::ChangeGlassColorOnly(const std::shared_ptr<Configs::ColorConfig>& record) {
    // Needs no null test for the part: RendererOf turns a missing part into a missing renderer,
    // and nothing happens.
    ChangeGlassColor(record->Partial.Get(), Rgba(record->Color));
}

void ColorHelper::ChangeGlassColor(const std::shared_ptr<Configs::ColorConfig>& record) {
    ChangeGlassColorOnly(record);
    CarHelper::UpdateGlassColorConfig(record);
}

void ColorHelper::ChangeGlass(const std::shared_ptr<Configs::ColorConfig>& record) {
    Glaze(record);
    CarHelper::UpdateGlassColorConfig(record);
}

void ColorHelper::ChangeGlass(const Records& records) {
    // Each record is applied and stored in turn through the single-record overload.
    for (const auto& record : records) ChangeGlass(record);
}

ColorHelper::GlassRecords ColorHelper::SaveGlass(std::string_view partialId) {
    GlassRecords saved;
    const auto& plan = CarHelper::Config();
    // Keeps "no list" apart from "an empty list", which the copied records alone could not show.
    saved.listed = plan->GlassColor != nullptr;
    if (plan->GlassColor)
        for (const auto& record : *plan->GlassColor) saved.glass.push_back(CloneOrNone(record));
    saved.part = CarHelper::GetPartialById(partialId);
    // The material itself is saved too, because the part may show glass that no record describes.
    if (const auto* renderer = RendererOf(saved.part.Get()); renderer && renderer->SharedMaterial())
        saved.material = std::make_shared<Material>(*renderer->SharedMaterial());
    return saved;
}

void ColorHelper::RestoreGlass(const GlassRecords& saved) {
    const auto& plan = CarHelper::Config();
    // When the plan had no list, SaveGlass stored no records, so the loop below never touches the
    // null list.
    plan->GlassColor = saved.listed ? std::make_shared<Records>() : nullptr;
    for (const auto& record : saved.glass) plan->GlassColor->push_back(CloneOrNone(record));
    // If the part is gone or had no material when saved, only the plan is restored. The saved
    // material is copied so that it stays unchanged.
    if (auto* renderer = RendererOf(saved.part.Get()); renderer && saved.material)
        renderer->SetSharedMaterial(std::make_shared<Material>(*saved.material));
}

// --- interior

void ColorHelper::ChangeInteriorMaterialOnly(const std::shared_ptr<Configs::ColorConfig>& record) {
    const std::string code = Code(*record);
    // Returning before the lookup also avoids a missing-material report for codes that name no
    // material.
    if (code.empty() || code == "Original") return;
    ChangeMaterial(record->Partial.Get(), GetMaterialByCode(code, MaterialType::Interiors), true);
}

void ColorHelper::ChangeInteriorMaterial(const std::shared_ptr<Configs::ColorConfig>& record) {
    ChangeInteriorMaterialOnly(record);
    CarHelper::UpdateInteriorColorConfig(record);
}

void ColorHelper::ChangeInteriorColorOnly(const std::shared_ptr<Configs::ColorConfig>& record) {
    ChangeInteriorColor(record->Partial.Get(), Rgba(record->Color));
}

void ColorHelper::ChangeInteriorColor(const std::shared_ptr<Configs::ColorConfig>& record) {
    ChangeInteriorColorOnly(record);
    CarHelper::UpdateInteriorColorConfig(record);
}

void ColorHelper::ChangeInterior(const std::shared_ptr<Configs::ColorConfig>& record) {
    // Material before colour, since the new copy would otherwise replace the material that was
    // just coloured.
    ChangeInteriorMaterialOnly(record);
    ChangeInteriorColorOnly(record);
    CarHelper::UpdateInteriorColorConfig(record);
}

void ColorHelper::InitInteriorColors(const Records& records) {
    for (const auto& record : records) {
        ChangeInteriorMaterialOnly(record);
        ChangeInteriorColorOnly(record);
    }
}

// --- life cycle

void ColorHelper::Prepare() {
    // The car's reflective materials come with the bundle's reflections: the current environment's go in.
    EnvironmentHelper::CollectMaterialsWithHDR();
    EnvironmentHelper::ChangeHDR();
    // Done before the early return below, so materials of a previous car are dropped even when the
    // new one cannot be walked.
    originalMaterials.clear();
    SceneObject* body = CarHelper::CarBody.Get();
    const auto& partials = ConfigHelper::Partials();
    const auto& setting = CarHelper::Setting();
    if (!body || !partials || !setting) return;
    static const std::vector<std::string> none;
    // Only the first group's parts count as body. The empty test is required because front() on an
    // empty list is undefined.
    Tag(body, *partials, setting->PartGroups.empty() ? none : setting->PartGroups.front().Parts);
}

void ColorHelper::Init() {
    const auto& plan = CarHelper::Config();
    if (!plan || !CarHelper::Setting()) return;
    const auto& groups = CarHelper::Setting()->PartGroups;
    for (const PartGroupSetting& group : groups) {
        auto records = CarHelper::GetColorConfigs(group.Code, true);
        for (const auto& record : records) {
            // Clearing the flag selects the shared material and also makes ChangePaintMaterialOnly
            // apply the group colour set here.
            record->Original = false;
            record->Color = static_cast<std::string>(HSBColor(group.Color));
            record->MatCode = group.MatCode;
        }
        ChangePaintMaterialOnly(records);
    }
    // Without groups there is no factory colour or code to set, so the body records are painted
    // just as they are returned.
    if (groups.empty()) ChangePaintMaterialOnly(CarHelper::GetColorConfigs("body", false));
    // The plan's own records go on the car as they stand; nothing is merged.
    if (plan->PartialsColor) {
        // The plan's own list is edited in place. This also fills in each record's part object,
        // which Paint needs. Painting after the factory groups lets the plan's paint win.
        Resolve(*plan->PartialsColor, [](const Configs::ColorConfig&) { return false; });
        Paint(*plan->PartialsColor);
    }
    if (plan->GlassColor) {
        Resolve(*plan->GlassColor, PlainTint);
        for (const auto& record : *plan->GlassColor) Glaze(record);
    }
}

void ColorHelper::Clear() {
    // Parts tagged "body" were never remembered, so they keep their current paint here. Parts that
    // no longer exist are skipped.
    for (const auto& [partial, material] : originalMaterials)
        if (auto* renderer = RendererOf(partial.Get()))
            renderer->SetSharedMaterial(std::make_shared<Material>(*material));
    // Empties the list but keeps the list object; BodyColor and the glass records are not touched.
    if (const auto& plan = CarHelper::Config(); plan && plan->PartialsColor) plan->PartialsColor->clear();
}

void ColorHelper::ContrastInit(SceneObject* root) {
    if (!root || !CarHelper::Setting()) return;
    for (const PartGroupSetting& group : CarHelper::Setting()->PartGroups) {
        const auto shared = GetMaterialByCode(group.MatCode, MaterialType::Paints);
        // A group whose material cannot be found leaves its parts unchanged, and the other groups
        // are still painted.
        if (!shared) continue;
        // The colour is set once on this copy rather than on the shared material, which the loaded
        // car's paints are copied from.
        auto material = std::make_shared<Material>(*shared);
        // The group colour doubles as sub colour, so a colour-shift paint gets a rim of its main
        // colour.
        ChangeColor(*material, group.Color, group.Color, group.MatCode);
        // Passing false lets the parts take the group colour from the copy instead of keeping
        // their own.
        for (SceneObject* part : CarHelper::GetPartialsByGroup(root, group.Code)) ChangeMaterial(part, material, false);
    }
}
