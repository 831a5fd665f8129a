#include "Helper/ColorHelper.h"

#include <algorithm>
#include <map>

#include "Helper/BaseAssetHelper.h"
#include "Helper/CarHelper.h"
#include "Helper/ConfigHelper.h"
#include "Helper/FeedbackHelper.h"
#include "Models/HSBColor.h"
#include "engine/Engine.h"
#include "engine/Render/Renderer.h"
#include "engine/Transform.h"

namespace {

// Factory materials of the non-body parts, by part object.
std::vector<std::pair<engine::Ref<engine::SceneObject>, std::shared_ptr<engine::Material>>> factoryMaterials;

const char* KindName(MaterialType kind) {
    static const char* const names[] = {"Paints", "Decals", "Rims", "Glass", "LampShell", "Interiors"};
    return names[static_cast<int>(kind)];
}

void Tag(engine::SceneObject* node, const std::vector<PartialSetting>& partials, const std::vector<std::string>& bodyParts) {
    const std::string& name = node->Name();
    if (name.find('_') != std::string::npos && name.front() != 'x') {
        const auto partial = std::find_if(partials.begin(), partials.end(), [&](const PartialSetting& p) { return p.Id == name; });
        if (partial != partials.end()) {
            if (partial->Decal) node->SetLayer(engine::Layers::ByName("Painter"));
            node->SetTag(std::find(bodyParts.begin(), bodyParts.end(), name) != bodyParts.end() ? "body" : "nonbody");
            if (partial->NonBody)
                if (const auto* renderer = node->Get<engine::Renderer>(); renderer && renderer->sharedMaterial())
                    factoryMaterials.emplace_back(node, std::make_shared<engine::Material>(*renderer->sharedMaterial()));
        }
    }
    for (int i = 0; i < node->transform()->ChildCount(); ++i) Tag(node->transform()->GetChild(i)->sceneObject(), partials, bodyParts);
}

uint8_t Shifted(uint8_t channel, int by) { return static_cast<uint8_t>(std::clamp(channel + by, 0, 255)); }

engine::Rgba8 Rgba(const std::optional<std::string>& text) { return text ? static_cast<engine::Rgba8>(HSBColor(*text)) : engine::Rgba8{0, 0, 0, 0}; }

void Apply(const Configs::ColorConfig& record, const std::vector<engine::SceneObject*>& targets) {
    ColorHelper::ChangeColor(targets, Rgba(record.Color), Rgba(record.SubColor), record.MatCode.value_or(""));
}

// Applies the records whose part exists and drops the others (and those refused) from the list.
template <class Refused>
void ApplyList(std::vector<std::shared_ptr<Configs::ColorConfig>>& records, Refused refused) {
    std::erase_if(records, [&](const std::shared_ptr<Configs::ColorConfig>& record) {
        engine::SceneObject* partial = record && record->PartialId ? CarHelper::GetPartialById(*record->PartialId) : nullptr;
        if (!partial || refused(*record)) return true;
        record->Partial = partial;
        Apply(*record, {partial});
        return false;
    });
}

// The plain glass tints "0", "5" … "100", which the glass keeps without a record.
bool PlainTint(const Configs::ColorConfig& record) {
    if (!record.MatCode || record.MatCode->empty() || record.MatCode->size() > 3) return false;
    if (!std::all_of(record.MatCode->begin(), record.MatCode->end(), [](char c) { return c >= '0' && c <= '9'; })) return false;
    const int value = std::stoi(*record.MatCode);
    return value <= 100 && value % 5 == 0 && std::to_string(value) == *record.MatCode;
}

}  // namespace

engine::Event<engine::Color, engine::Color> ColorHelper::OnColorChanged;
engine::Event<int, int, engine::Color, engine::Color> ColorHelper::OnFilmChanged;
engine::Event<std::string, bool> ColorHelper::OnMaterialChanged;
engine::Event<engine::Color, engine::Color, bool> ColorHelper::OnPaletteValueChanged;
engine::Event<std::string> ColorHelper::OnPartialsChanged;
std::string ColorHelper::PartialId;
std::string ColorHelper::CurrentMaterial;

const bool ColorHelper::resetRegistered = (engine::Engine::AddResetHook([] {
                                               factoryMaterials.clear();
                                               OnColorChanged.Clear();
                                               OnFilmChanged.Clear();
                                               OnMaterialChanged.Clear();
                                               OnPaletteValueChanged.Clear();
                                               OnPartialsChanged.Clear();
                                               PartialId.clear();
                                               CurrentMaterial.clear();
                                           }),
                                           true);

std::shared_ptr<engine::Material> ColorHelper::GetMaterialByCode(std::string_view code, MaterialType kind) {
    const std::string name = std::string(KindName(kind)) + "/" + std::string(code);
    if (auto material = BaseAssetHelper::Load<engine::Material>(name)) return material;
    FeedbackHelper::ReportLog("缺少" + std::string(KindName(kind)) + "/" + std::string(code) + "材质！");
    return nullptr;
}

void ColorHelper::ChangeMaterial(const std::vector<engine::SceneObject*>& targets, const std::shared_ptr<engine::Material>& material) {
    if (!material) return;
    for (engine::SceneObject* target : targets) {
        auto* renderer = target ? target->Get<engine::Renderer>() : nullptr;
        if (!renderer) continue;
        auto copy = std::make_shared<engine::Material>(*material);
        if (const auto current = renderer->sharedMaterial()) {
            copy->SetMainTexture(current->mainTexture());
            const auto occlusion = current->GetTexture("_OcclusionMap");
            copy->SetTexture("_OcclusionMap", occlusion);
            copy->SetFloat("_Occlusion", occlusion ? 1.0f : 0.0f);
            copy->SetColor(current->color());
        }
        renderer->SetSharedMaterial(std::move(copy));
    }
}

void ColorHelper::ChangeColor(const std::vector<engine::SceneObject*>& targets, engine::Rgba8 color, engine::Rgba8 subColor,
                              std::string_view matCode) {
    std::optional<engine::Rgba8> rim;
    if (matCode == "gaoguangjinshu")
        rim = engine::Rgba8{Shifted(color.r, 50), Shifted(color.g, 50), Shifted(color.b, 50), color.a};
    else if (matCode == "tangguo")
        rim = engine::Rgba8{Shifted(color.r, -70), Shifted(color.g, -70), Shifted(color.b, -70), color.a};
    else if (matCode.find("bianselong") != std::string_view::npos)
        rim = subColor;
    for (engine::SceneObject* target : targets) {
        auto* renderer = target ? target->Get<engine::Renderer>() : nullptr;
        const auto material = renderer ? renderer->material() : nullptr;
        if (!material) continue;
        material->SetColor(color.ToColor());
        if (rim) material->SetColor("_Rimcolor", rim->ToColor());
    }
}

void ColorHelper::Prepare() {
    factoryMaterials.clear();
    engine::SceneObject* body = CarHelper::CarBody.Get();
    const auto& partials = ConfigHelper::Partials();
    const auto& setting = CarHelper::Setting();
    if (!body || !partials || !setting) return;
    static const std::vector<std::string> none;
    const auto& bodyParts = setting->PartGroups.empty() ? none : setting->PartGroups.front().Parts;
    for (int i = 0; i < body->transform()->ChildCount(); ++i) Tag(body->transform()->GetChild(i)->sceneObject(), *partials, bodyParts);
}

void ColorHelper::Init() {
    const auto& plan = CarHelper::Config();
    if (!plan || !CarHelper::Setting()) return;
    for (const PartGroupSetting& group : CarHelper::Setting()->PartGroups)
        for (const auto& record : CarHelper::GetColorConfigs(group.Code, true)) Apply(*record, {record->Partial.Get()});
    if (plan->BodyColor)
        for (const auto& record : CarHelper::GetColorConfigs("body", false)) Apply(*plan->BodyColor, {record->Partial.Get()});
    if (plan->PartialsColor) ApplyList(*plan->PartialsColor, [](const Configs::ColorConfig&) { return false; });
    if (plan->GlassColor) ApplyList(*plan->GlassColor, PlainTint);
}

void ColorHelper::Clear() {
    for (const auto& [partial, material] : factoryMaterials)
        if (auto* renderer = partial ? partial->Get<engine::Renderer>() : nullptr)
            renderer->SetSharedMaterial(std::make_shared<engine::Material>(*material));
    if (const auto& plan = CarHelper::Config(); plan && plan->PartialsColor) plan->PartialsColor->clear();
}

void ColorHelper::CopyValueTo(const std::shared_ptr<Configs::ColorConfig>& source, const std::shared_ptr<Configs::ColorConfig>& target) {
    if (!source || !target) return;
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
    return std::make_shared<Configs::ColorConfig>(*source);
}
