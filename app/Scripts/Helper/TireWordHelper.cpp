#include "Helper/TireWordHelper.h"

#include <algorithm>
#include <cmath>

#include "Configs/PlanConfig.h"
#include "Helper/CarHelper.h"
#include "Helper/ColorHelper.h"
#include "Helper/DecalHelper.h"
#include "Helper/FeedbackHelper.h"
#include "Helper/MaterialType.h"
#include "Helper/WebTextureHelper.h"
#include "Helper/WheelsBehaviour.h"
#include "engine/Render/Renderer.h"
#include "engine/Render/Texture.h"

using engine::Material;
using engine::Texture2D;

TireWordHelper::Nodes TireWordHelper::tires;
TireWordHelper::Layers TireWordHelper::materials;
engine::Event<int> TireWordHelper::OnSelected;
engine::Event<int> TireWordHelper::OnDeSelected;
int TireWordHelper::Index = -1;
std::shared_ptr<TireWordHelper::Records> TireWordHelper::TireWords;
std::shared_ptr<TireWordHelper::Records> TireWordHelper::frontTireWords;
std::shared_ptr<TireWordHelper::Records> TireWordHelper::rearTireWords;

namespace {

constexpr const char* kImageGroup = "TireWordTexture";

// The plan's lettering list of one axle, created in the plan when it has none, so that edits are kept.
std::shared_ptr<TireWordHelper::Records> PlanList(const std::shared_ptr<Configs::WheelConfig>& wheel) {
    if (!wheel) return std::make_shared<TireWordHelper::Records>();
    if (!wheel->Tire) wheel->Tire = std::make_shared<Configs::TireConfig>();
    if (!wheel->Tire->TireWords) wheel->Tire->TireWords = std::make_shared<TireWordHelper::Records>();
    return wheel->Tire->TireWords;
}

}  // namespace

void TireWordHelper::Prepare() {}

engine::Routine TireWordHelper::Init() {
    const auto& plan = CarHelper::Config();
    frontTireWords = PlanList(plan->FrontWheel);
    rearTireWords = PlanList(plan->RearWheel);
    const size_t total = frontTireWords->size() + rearTireWords->size();
    const auto ready = std::make_shared<size_t>(0);
    Layers front, rear;
    for (const auto& record : *frontTireWords) front.push_back(RestoreTireWord(record, [ready] { ++*ready; }));
    for (const auto& record : *rearTireWords) rear.push_back(RestoreTireWord(record, [ready] { ++*ready; }));
    if (*ready != total) {
        const engine::WaitUntil allIn{[&ready, total] { return *ready == total; }};
        co_await allIn;
    }
    Show(front, AxleNodes(true));
    Show(rear, AxleNodes(false));
}

// New empty lists rather than emptying the plan's own: a plan applied again keeps its lettering.
void TireWordHelper::Clear() {
    frontTireWords = std::make_shared<Records>();
    rearTireWords = std::make_shared<Records>();
    WebTextureHelper::DestroyByGroup(kImageGroup);
}

std::shared_ptr<Material> TireWordHelper::RestoreTireWord(const Record& tireWordConfig, std::function<void()> ready) {
    const Models::CarDecal* decal = DecalHelper::GetDecalById(tireWordConfig->Id);
    if (!decal) {
        FeedbackHelper::ReportLog("轮胎字资源不存在！ID=" + std::to_string(tireWordConfig->Id));
        ready();
        return nullptr;
    }
    auto layer = NewLayer(*tireWordConfig);
    if (!layer || decal->Texture.empty()) {
        ready();
        return layer;
    }
    const auto arrived = [tireWordConfig, layer, ready](std::shared_ptr<Texture2D> image, bool) {
        if (!image) image = WebTextureHelper::NonImage();
        if (image) image->name = std::to_string(tireWordConfig->Id);
        tireWordConfig->Texture = image;
        layer->SetMainTexture(image);
        layer->SetColor(tireWordConfig->Color);
        ready();
    };
    WebTextureHelper::Load(decal->Texture, kImageGroup, arrived, {}, true, true, false);
    return layer;
}

TireWordHelper::Nodes TireWordHelper::AxleNodes(bool front) {
    Nodes nodes;
    const auto& model = CarHelper::WheelsBehaviour;
    if (!model) return nodes;
    const size_t end = front ? std::min<size_t>(2, model->tireWords.size()) : model->tireWords.size();
    for (size_t i = front ? 0 : 2; i < end; ++i)
        if (engine::SceneObject* node = model->tireWords[i].Get()) nodes.push_back(node);
    return nodes;
}

void TireWordHelper::SwitchWheel(bool front) {
    TireWords = front ? frontTireWords : rearTireWords;
    tires = AxleNodes(front);
    const engine::Renderer* renderer = tires.empty() ? nullptr : tires.front()->Get<engine::Renderer>();
    materials = renderer ? renderer->SharedMaterials() : Layers{};
}

void TireWordHelper::SyncTireWord(bool isChangeFrontWheel) {
    if (isChangeFrontWheel) {
        SyncTireWord(rearTireWords, frontTireWords, AxleNodes(true));
    } else {
        SyncTireWord(frontTireWords, rearTireWords, AxleNodes(false));
    }
}

void TireWordHelper::SyncTireWord(const std::shared_ptr<Records>& from, const std::shared_ptr<Records>& to,
                                  const Nodes& nodes) {
    const Records source = *from;
    to->clear();
    Layers layers;
    for (const auto& record : source) {
        auto copy = std::make_shared<Configs::TireWordConfig>(*record);
        to->push_back(copy);
        layers.push_back(NewLayer(*copy));
    }
    Show(layers, nodes);
}

bool TireWordHelper::Full() { return TireWords && TireWords->size() >= static_cast<size_t>(LayerMax); }

void TireWordHelper::Add(const Record& tireWordConfig) {
    if (TireWords) Insert(tireWordConfig, static_cast<int>(TireWords->size()));
}

void TireWordHelper::Insert(const Record& tireWordConfig, int index) {
    if (Full() || index < 0 || index > static_cast<int>(TireWords->size())) return;
    materials.insert(materials.begin() + std::min(index, static_cast<int>(materials.size())), NewLayer(*tireWordConfig));
    Show(materials, tires);
    TireWords->insert(TireWords->begin() + index, tireWordConfig);
    SelectDecal(index);
}

void TireWordHelper::Remove() {
    if (!HasSelection()) return;
    materials.erase(materials.begin() + Index);
    Show(materials, tires);
    TireWords->erase(TireWords->begin() + Index);
    DeSelectDecal(Index);
}

void TireWordHelper::Replace(const Record& tireWordConfig) {
    if (!HasSelection()) return;
    materials[Index] = NewLayer(*tireWordConfig);
    (*TireWords)[Index] = tireWordConfig;
    ApplyColor();
    Show(materials, tires);
}

void TireWordHelper::Resume(const Records& configs) {
    for (const auto& record : configs) Add(record);
}

void TireWordHelper::ChangeMaterial(const std::string& materialCode) {
    if (!HasSelection()) return;
    Configs::TireWordConfig& record = *(*TireWords)[Index];
    record.Material = materialCode;
    materials[Index] = NewLayer(record);
    ApplyColor();
    Show(materials, tires);
}

void TireWordHelper::ChangeColor(engine::Rgba8 color, engine::Rgba8 subColor) {
    if (!HasSelection()) return;
    (*TireWords)[Index]->Color = HSBColor(color);
    (*TireWords)[Index]->SubColor = HSBColor(subColor);
    ApplyColor();
    Show(materials, tires);
}

void TireWordHelper::ApplyColor() {
    if (!HasSelection() || !materials[Index]) return;
    const Configs::TireWordConfig& record = *(*TireWords)[Index];
    ColorHelper::ChangeColor(*materials[Index], record.Color, record.SubColor, record.Material.value_or(""));
}

void TireWordHelper::Rotate(float angle) {
    if (!HasSelection()) return;
    auto& record = *(*TireWords)[Index];
    record.Angle = std::fmod(record.Angle + angle, 360.0f);
    SetOffset(materials[Index], record.Angle);
}

void TireWordHelper::RotateTo(float angle) {
    if (!HasSelection()) return;
    (*TireWords)[Index]->Angle = angle;
    SetOffset(materials[Index], angle);
}

void TireWordHelper::SelectDecal(int index) {
    Index = index;
    OnSelected.Invoke(index);
}

void TireWordHelper::DeSelectDecal(int) {
    const int selected = Index;
    Index = -1;
    OnDeSelected.Invoke(selected);
}

void TireWordHelper::ClearAll() {
    materials.clear();
    TireWords->clear();
    Show(materials, tires);
    if (Index != -1) DeSelectDecal(Index);
}

bool TireWordHelper::HasSelection() {
    return TireWords && Index >= 0 && Index < static_cast<int>(TireWords->size()) &&
           Index < static_cast<int>(materials.size());
}

std::shared_ptr<Material> TireWordHelper::NewLayer(const Configs::TireWordConfig& record) {
    const auto source = ColorHelper::GetMaterialByCode(record.Material.value_or(""), MaterialType::Decals);
    if (!source) return nullptr;
    auto layer = std::make_shared<Material>(*source);
    layer->SetMainTexture(record.Texture);
    layer->SetColor(record.Color);
    SetOffset(layer, record.Angle);
    return layer;
}

void TireWordHelper::Show(const Layers& layers, const Nodes& nodes) {
    for (engine::SceneObject* node : nodes)
        if (auto* renderer = node->Get<engine::Renderer>()) renderer->SetSharedMaterials(layers);
}

void TireWordHelper::SetOffset(const std::shared_ptr<Material>& layer, float angle) {
    if (layer) layer->SetMainTextureOffset({angle / 360.0f, 0});
}
