/*
 * Lays out the rim tiles in a row and, on a tap, runs a coroutine that waits for the rim's bundle
 * and then changes the wheels and the plan. A tile's object name is its index into rims, which
 * leads a tap back to its rim. The running loads share bundleHelper, the newest one: each load
 * remembers the bundle before its own, destroys it once the new hub is fitted, or puts it back
 * when the download fails.
 */
#include "Views/Factory/FactoryRimSubView.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <string>

#include "engine/SceneObject.h"
#include "engine/Template.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/Tween.h"
#include "Helper/CacheHelper.h"
#include "Helper/CarHelper.h"
#include "Helper/WebTextureHelper.h"
#include "Helper/WheelHelper.h"
#include "Utility/StringUtility.h"
#include "Web/Helper/EventHelper.h"

using namespace engine;

ENGINE_REGISTER_COMPONENT(FactoryRimSubView)

namespace {
constexpr float kTileX = 55;
constexpr float kMarkerSlide = 0.25f;
constexpr float kLabelHeight = 100;

std::string FrameName(int index) {
    // Index 7 gives "UI/Loading/07"; with two digits the name takes 14 bytes including its
    // terminator, so 16 are enough.
    char name[16];
    std::snprintf(name, sizeof name, "UI/Loading/%02d", index);
    return name;
}

// Widths as the server writes them: "8", "8.5".
std::string FormatWidth(float inches) {
    char text[16];
    std::snprintf(text, sizeof text, "%g", static_cast<double>(inches));
    return text;
}
}  // namespace

void FactoryRimSubView::SerializeFields(FieldVisitor& v) {
    v("template", template_);
    v("selectRect", selectRect);
    v("rimItems", rimItems);
    v("rimName", rimName);
}

void FactoryRimSubView::Start() {
    if (CarHelper::Setting()) rims = CarHelper::OriginalRims();
    // The marker's width is also the step between tiles: at 200, tile 2 sits at 455 and the marker
    // slides to 400.
    pitch = selectRect ? selectRect->SizeDelta().x : 0;
    if (!template_) return;
    Transform* parent = template_->GetTransform()->Parent();
    for (size_t i = 0; i < rims.size(); ++i) {
        SceneObject* tile = Instantiate(template_.Get(), parent);
        tile->SetActive(true);
        tile->SetName(std::to_string(i));
        if (auto* rect = dynamic_cast<RectTransform*>(tile->GetTransform()))
            rect->SetAnchoredPosition({pitch * static_cast<float>(i) + kTileX, 0});
        // The pictures are loaded with this object's name as their group, the same name OnDestroy
        // releases them by.
        if (auto* picture = tile->GetInChildren<RawImage>())
            WebTextureHelper::Load(rims[i].Thumb, GetSceneObject()->Name(), picture, nullptr, nullptr);
    }
    if (auto* content = dynamic_cast<RectTransform*>(parent))
        content->SetSizeDelta({pitch * static_cast<float>(rims.size()), 0});
    if (rimItems) rimItems->OnSelectItem.Subscribe([this](SceneObject* tile) { RimSelected(tile); });
}

void FactoryRimSubView::OnDestroy() {
    WebTextureHelper::DestroyByGroup(GetSceneObject()->Name());
    if (bundleHelper) bundleHelper->Destroy();
}

int FactoryRimSubView::PlanRimId(const Models::OriginalRim& rim) {
    // With a front RimId of 12, rim 12 gives 0 and rim 15 gives 15; the rear wheel is not
    // compared.
    return CarHelper::Setting() && rim.Id == CarHelper::FrontWheel().RimId ? 0 : rim.Id;
}

void FactoryRimSubView::RimSelected(SceneObject* tile) {
    if (!tile) return;
    const std::string& name = tile->Name();
    size_t index = 0;
    // The whole name must be a number below the rim count: with ten rims "3" passes, while "3a"
    // and "10" are ignored.
    if (const auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), index);
        error != std::errc() || end != name.data() + name.size() || index >= rims.size())
        return;
    const Models::OriginalRim& rim = rims[index];
    if (selectRect) {
        selectRect->GetSceneObject()->SetActive(true);
        Tweens::AnchorPosX(selectRect.Get(), pitch * static_cast<float>(index), kMarkerSlide);
    }
    if (rimName) {
        const std::string label = rim.Name + " " + rim.Color.Name + " 前轮" + FormatWidth(rim.FrontRim.Width) + "J x " +
                                  std::to_string(rim.FrontRim.Size) + " 后轮" + FormatWidth(rim.RearRim.Width) +
                                  "J x " + std::to_string(rim.RearRim.Size);
        rimName->text = label;
        if (auto* background = dynamic_cast<RectTransform*>(rimName->GetTransform()->Parent())) {
            background->SetSizeDelta(
                {24.0f * static_cast<float>(StringUtility::GetStringLength(label)) + 70, kLabelHeight});
            background->GetSceneObject()->SetActive(true);
        }
    }
    // The coroutine outlives this call, so it takes its own copy of the rim and a Ref to the
    // picture that it can check after each wait.
    StartCoroutine(LoadRim(rim, tile->GetInChildren<RawImage>()));
}

// Each tap runs its own load and follows only its own bundle: the rim tapped last ends on the car.
Routine FactoryRimSubView::LoadRim(Models::OriginalRim rim, Ref<RawImage> thumbnail) {
    if (rim.Bundle.empty()) co_return;
    const std::shared_ptr<BundleHelper> earlier = bundleHelper;
    const auto helper = std::make_shared<BundleHelper>(
        rim.Bundle, CacheHelper::GetCacheName(AssetType::Rim, rim.Id, rim.Bundle, -1));
    bundleHelper = helper;
    const std::shared_ptr<Texture> picture = thumbnail ? thumbnail->texture : nullptr;
    while (helper->Progress() < 1) {
        if (thumbnail) {
            thumbnail->texture = nullptr;
            // The frame changes every 0.03 s and wraps after 91: at 3.01 s, step 100 shows frame
            // 9.
            thumbnail->textureName = FrameName(static_cast<int>(std::floor(Time::GetTime() / 0.03f)) % 91);
        }
        co_await NextFrame{};
    }
    if (thumbnail) thumbnail->texture = picture;
    if (helper->Progress() == 3) {
        EventHelper::ErrorHandle(-1, "获取资源失败！");
        helper->Destroy();
        // The earlier bundle is put back only if no later tap has stored its own since.
        if (bundleHelper == helper) bundleHelper = earlier;
        co_return;
    }
    while (helper->Progress() < 2) co_await NextFrame{};
    // A progress of 4 ends this load with the wheels and the plan as they were.
    if (helper->Progress() == 4) co_return;
    WheelHelper::ChangeFrontWheelSize(rim.FrontRim.Size);
    WheelHelper::ChangeRearWheelSize(rim.RearRim.Size);
    WheelHelper::ChangeWheelHub(WheelHelper::SelfContained(helper->Load<Template>()), true, true, false);
    // The plan names the rim, so that the car comes back with it.
    const auto& config = CarHelper::Config();
    // A missing plan gives two null wheels, which are skipped.
    for (const auto& wheel : {config ? config->FrontWheel : nullptr, config ? config->RearWheel : nullptr})
        if (wheel) wheel->RimId = PlanRimId(rim);
    // The bundle is kept until the hub has been loaded from it, and the earlier one until the new
    // hub has taken its place.
    helper->Destroy(false);
    if (earlier && earlier != helper) earlier->Destroy();
}
