#include "Helper/ColorHelper.h"

#include <algorithm>

#include "Helper/CarHelper.h"
#include "Helper/ConfigHelper.h"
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
