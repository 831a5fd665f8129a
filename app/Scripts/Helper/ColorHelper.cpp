#include "Helper/ColorHelper.h"

#include <algorithm>

#include "Helper/CarHelper.h"
#include "Helper/BaseAssetHelper.h"
#include "Helper/ConfigHelper.h"
#include "Helper/FeedbackHelper.h"
#include "engine/Render/Renderer.h"
#include "engine/Transform.h"

namespace {

void Tag(engine::SceneObject* node, const std::vector<PartialSetting>& partials, const std::vector<std::string>& bodyParts) {
    const std::string& name = node->Name();
    if (name.find('_') != std::string::npos && name.front() != 'x') {
        const auto partial = std::find_if(partials.begin(), partials.end(), [&](const PartialSetting& p) { return p.Id == name; });
        if (partial != partials.end()) {
            if (partial->Decal) node->SetLayer(engine::Layers::ByName("Painter"));
            node->SetTag(std::find(bodyParts.begin(), bodyParts.end(), name) != bodyParts.end() ? "body" : "nonbody");
        }
    }
    for (int i = 0; i < node->transform()->ChildCount(); ++i) Tag(node->transform()->GetChild(i)->sceneObject(), partials, bodyParts);
}

}  // namespace

void ColorHelper::Prepare() {
    engine::SceneObject* body = CarHelper::CarBody.Get();
    const auto& partials = ConfigHelper::Partials();
    const auto& setting = CarHelper::Setting();
    if (!body || !partials || !setting) return;
    static const std::vector<std::string> none;
    const auto& bodyParts = setting->PartGroups.empty() ? none : setting->PartGroups.front().Parts;
    for (int i = 0; i < body->transform()->ChildCount(); ++i) Tag(body->transform()->GetChild(i)->sceneObject(), *partials, bodyParts);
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

namespace {

const char* KindName(MaterialType kind) {
    switch (kind) {
        case MaterialType::Paints: return "Paints";
        case MaterialType::Decals: return "Decals";
        case MaterialType::Rims: return "Rims";
        case MaterialType::Glass: return "Glass";
        case MaterialType::LampShell: return "LampShell";
        case MaterialType::Interiors: return "Interiors";
    }
    return "";
}

engine::Rgba8 Shifted(engine::Rgba8 c, int by) {
    const auto channel = [by](uint8_t v) { return static_cast<uint8_t>(std::clamp(v + by, 0, 255)); };
    return {channel(c.r), channel(c.g), channel(c.b), c.a};
}

}  // namespace

std::shared_ptr<engine::Material> ColorHelper::GetMaterialByCode(std::string_view code, MaterialType kind) {
    const std::string name = std::string(KindName(kind)) + "/" + std::string(code);
    auto material = BaseAssetHelper::Load<engine::Material>(name);
    if (!material) FeedbackHelper::ReportLog("缺少" + name + "材质！");
    return material;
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

void ColorHelper::ChangeColor(const std::vector<engine::SceneObject*>& targets, engine::Rgba8 color, engine::Rgba8 subColor, std::string_view matCode) {
    for (engine::SceneObject* target : targets) {
        auto* renderer = target ? target->Get<engine::Renderer>() : nullptr;
        const auto material = renderer ? renderer->material() : nullptr;
        if (!material) continue;
        material->SetColor(color.ToColor());
        if (matCode == "gaoguangjinshu")
            material->SetColor("_Rimcolor", Shifted(color, 50).ToColor());
        else if (matCode == "tangguo")
            material->SetColor("_Rimcolor", Shifted(color, -70).ToColor());
        else if (matCode.find("bianselong") != std::string_view::npos)
            material->SetColor("_Rimcolor", subColor.ToColor());
    }
}
