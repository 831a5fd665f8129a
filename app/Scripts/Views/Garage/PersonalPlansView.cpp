/*
 * Lists the saved plans of one car model in a grid, with a details panel for the selected plan and
 * a way into retrofit mode. PassValue supplies the model, Start builds the grid from PlanHelper's
 * list, and deleting or copying first changes that list and then rebuilds the grid from it.
 * Opening a plan or retrofit mode hands a CarItem, which names the view to open, to the loading
 * view. The model's picture hangs behind the screen as a quad on the main camera, so it is made
 * and destroyed along with the screen's active state.
 */
#include "Views/Garage/PersonalPlansView.h"

#include <algorithm>
#include <cmath>

#include "engine/Camera.h"
#include "engine/Render/Material.h"
#include "engine/Render/Mesh.h"
#include "engine/Render/MeshSource.h"
#include "engine/Render/Renderer.h"
#include "engine/Render/Shader.h"
#include "engine/Tween.h"
#include "engine/UI/Button.h"
#include "Helper/CameraHelper.h"
#include "Helper/ConfigHelper.h"
#include "Helper/PlanHelper.h"
#include "Helper/WebTextureHelper.h"
#include "UIExtensions/UIManager.h"
#include "Utility/UIUtility.h"
#include "Views/Common/MessageBoxView.h"
#include "Views/Garage/PersonalPlansViewCallBack.h"
#include "Views/Plan/EditPlanView.h"
#include "Web/Helper/APIHelper.h"
#include "Web/Helper/EventHelper.h"

using namespace engine;

ENGINE_REGISTER_COMPONENT(PersonalPlansView)

namespace {
constexpr int kColumns = 4;
constexpr float kSpacing = 48;
constexpr float kPadding = 48;
constexpr float kFadeSeconds = 0.2f;
// Slightly under 1 on purpose of coverage: AddBG sizes the quad for a distance of 1, so at 0.99 it
// reaches about 1% past the edges of the view.
constexpr float kBackdropDepth = 0.99f;
constexpr const char* kWaiting = "请等待……";

// Hiding blocks input at once, while showing allows it only after the fade is complete, so a
// half-visible box never takes a tap. The box must not be null.
void FadeBox(CanvasGroup* box, float alpha) {
    const Ref<CanvasGroup> group = box;
    if (alpha == 0) group->interactable = group->blocksRaycasts = false;
    Tweens::Fade(box, alpha, kFadeSeconds).OnComplete([group, alpha] {
        if (group && alpha == 1) group->interactable = group->blocksRaycasts = true;
    });
}

// A unit quad facing the camera that holds it, textured over its whole face.
std::shared_ptr<Mesh> Quad() {
    auto mesh = std::make_shared<Mesh>();
    mesh->SetVertices({{-0.5f, -0.5f, 0}, {0.5f, -0.5f, 0}, {-0.5f, 0.5f, 0}, {0.5f, 0.5f, 0}});
    mesh->SetUVs({{0, 0}, {1, 0}, {0, 1}, {1, 1}});
    // The triangles share the edge from vertex 1 to vertex 2 and turn the same way, so both face
    // the same side.
    mesh->SetTriangles({0, 2, 1, 1, 2, 3});
    return mesh;
}
}  // namespace

void PersonalPlansView::SerializeFields(FieldVisitor& v) {
    v("retrofitIcon", retrofitIcon);
    v("paintIcon", paintIcon);
}

// Picks the view that opens a plan: Type 1 goes to P3dDiyCarView, any other type to the view named
// in the settings, or to DIYCarView if none is named. Gives nullopt when the plan's car is not in
// the configuration.
std::optional<Models::CarItem> PersonalPlansView::CarItemOpening(const Models::PlanItem& plan) {
    std::optional<Models::CarItem> item = ConfigHelper::GetCarById(plan.CarId);
    if (!item) return std::nullopt;
    const std::string& customizeView = ConfigHelper::AppSetting().DIYCarView;
    using Models::CarLoadedTargetView;
    if (plan.Type == 1) {
        item->TargetView = CarLoadedTargetView::P3dDiyCarView;
    } else if (!customizeView.empty()) {
        item->TargetView = CarLoadedTargetView::CustomizeView;
        item->CustomizeView = customizeView;
    } else {
        item->TargetView = CarLoadedTargetView::DIYCarView;
    }
    // A copy of its own, so the item does not depend on the caller's plan staying alive.
    item->Plan = std::make_shared<Models::PlanItem>(plan);
    return item;
}

void PersonalPlansView::Awake() {
    leftJustifyRect = GetTransform()->Find<RectTransform>("TopMenu/LeftJustify");
    contentsRect = GetTransform()->Find<RectTransform>("Contents");
    plansCanvasGroup = GetTransform()->Find<CanvasGroup>("Contents/Plans");
    grid = GetTransform()->Find<RectTransform>("Contents/Plans/Content");
    topMenuHeight = GetTransform()->Find<RectTransform>("TopMenu")->GetRect().height;
    othersRect = GetTransform()->Find<RectTransform>("Contents/Others");
    detailsObj = GetTransform()->Find<SceneObject>("Contents/Others/Details");
    retrofitModeObj = GetTransform()->Find<SceneObject>("Contents/Others/RetrofitMode");
}

// Has to run before Start, which builds the title and filters the plans by carStyle. A value of
// another type is ignored, and a failed lookup leaves carItem as it was.
void PersonalPlansView::PassValue(const ViewModel& model) {
    const auto* style = std::any_cast<Models::CarStyle>(&model);
    if (!style) return;
    carStyle = *style;
    // A model without a code is not registered; an empty code would match any such model.
    if (!carStyle.Code.empty())
        if (std::optional<Models::CarItem> item = ConfigHelper::GetCarByCode(carStyle.Code)) carItem = *item;
}

// The cells are cloned from the template, so it is sized before the plans are filled in.
// initPlansData is set after that, which keeps OnEnable from working on a grid that does not exist
// yet.
void PersonalPlansView::Start() {
    AddBG();
    SetPlansItemSize();
    UpdatePlansData(false);
    initPlansData = true;
    // Keeps the part before the first underscore: "Abc_12" gives "Abc". Without an underscore find
    // returns npos and the whole name is used.
    const std::string series = carItem.Type ? carItem.Type->Name.substr(0, carItem.Type->Name.find('_')) : "";
    auto* back = GetTransform()->Find<Transform>("TopMenu/LeftJustify/Return");
    back->Find<Text>("Text")->text = series + " " + carStyle.Name + " " + std::to_string(carStyle.Year);
    back->Get<Button>()->onClick.Subscribe([this] { Return(); });
    retrofitModeObj->GetTransform()->Find<Text>("Text")->text = retrofitModeLocalized.Text();
    retrofitModeObj->Get<Button>()->onClick.Subscribe([this] { RetrofitMode(); });
}

// Gives the final cell size only after SetPlansItemSize has run.
Vector2 PersonalPlansView::CellSize() const { return grid->Find<RectTransform>("Template")->SizeDelta(); }

void PersonalPlansView::SetPlansItemSize() {
    auto* cell = grid->Find<RectTransform>("Template");
    // The grid starts one padding in from the viewport's left edge and fills it to the right edge.
    const float width = (grid->GetRect().width - kPadding - kSpacing * (kColumns - 1)) / kColumns;
    const Vector2 template_ = cell->SizeDelta();
    // Keeps the template's proportions. With a grid 2000 wide, width is (2000 - 48 - 144) / 4 =
    // 452, and a 400 by 300 template becomes 452 by 339.
    cell->SetSizeDelta({width, width * (template_.y / template_.x)});
}

// Null when out of range. The object belongs to plansData, so do not keep the pointer across
// UpdatePlansData.
const Models::PlanItem* PersonalPlansView::Entry(int index) const {
    return index >= 0 && index < static_cast<int>(plansData.size()) ? plansData[static_cast<size_t>(index)].get()
                                                                    : nullptr;
}

// Rebuilds the grid from PlanHelper's list; no list counts as an empty one. Without force, it
// rebuilds only if the number of this model's plans has changed, so a change inside a plan does
// not cause a rebuild.
void PersonalPlansView::UpdatePlansData(bool force) {
    std::vector<std::shared_ptr<Models::PlanItem>> plans;
    for (const Models::PlanItem& plan : PlanHelper::Plans().value_or(std::vector<Models::PlanItem>{}))
        if (plan.CarId == carStyle.Id) plans.push_back(std::make_shared<Models::PlanItem>(plan));
    if (!force && builtPlanCount == static_cast<int>(plans.size())) return;
    // Counted before the padding below; otherwise the comparison above would measure placeholders
    // as plans.
    builtPlanCount = static_cast<int>(plans.size());
    // One shared object stands in all empty cells and is kept for later rebuilds, so a change to
    // it would show in each of them.
    if (!placeholderPlanItem) {
        placeholderPlanItem = std::make_shared<Models::PlanItem>();
        placeholderPlanItem->Name = kPlaceholderName;
    }
    while (plans.size() < kMinimumCells) plans.push_back(placeholderPlanItem);
    plansData = std::move(plans);
    // The template is spared because the new cells are cloned from it.
    for (int i = 0; i < grid->ChildCount(); ++i)
        if (SceneObject* cell = grid->GetChild(i)->GetSceneObject(); cell->Name() != "Template") Object::Destroy(cell);
    // Emptied before the new cells are made, so that OnEnable does not run refills left over from
    // the old ones.
    RestoreLoopVerticalScrollItemCache.clear();
    plansCanvasGroup->alpha = 1;
    plansCanvasGroup->interactable = plansCanvasGroup->blocksRaycasts = true;
    UIUtility::InstantiateListTemplate(
        plansData, grid->Find<SceneObject>("Template"), kSpacing, true, kColumns,
        [](int index, SceneObject* cell) { cell->Get<PersonalPlansViewCallBack>()->ScrollCellIndex(index); });
}

// Tapping the selected cell again skips the fades but still refreshes the details.
// InitDetailsPanel must come before UpdatePlanDetails, which does nothing until the panel is
// ready.
void PersonalPlansView::OnSelectItem(PersonalPlansViewCallBack* cell, CanvasGroup* box,
                                     std::shared_ptr<Models::PlanItem> plan) {
    selectCallbackItem = cell;
    selectPlanItem = std::move(plan);
    if (box != lastSelectBox.Get()) {
        if (lastSelectBox) FadeBox(lastSelectBox.Get(), 0);
        FadeBox(box, 1);
    }
    lastSelectBox = box;
    InitDetailsPanel();
    UpdatePlanDetails();
}

void PersonalPlansView::InitDetailsPanel() {
    // A second run would subscribe the three tool buttons again, and one tap would then act twice.
    if (detailsReady) return;
    detailsReady = true;
    Transform* details = detailsObj->GetTransform();
    details->Find<Text>("Title/Text")->text = planDetailTitleLocalized.Text();
    details->Find<Text>("Content/Name/Title")->text = planNameTitleLocalized.Text();
    details->Find<Text>("Content/Style/Title")->text = planStyleTitleLocalized.Text();
    details->Find<Text>("Content/Tag/Title")->text = planTagTitleLocalized.Text();
    details->Find<Text>("Content/Status/Title")->text = planStatusTitleLocalized.Text();
    planNameText = details->Find<Text>("Content/Name/Text");
    planStyleText = details->Find<Text>("Content/Style/Text");
    planTagText = details->Find<Text>("Content/Tag/Text");
    planStatusText = details->Find<Text>("Content/Status/Text");
    // Each name is both the child object and the key to its label: "Del" leads to
    // "Tools/Del/Text".
    const std::pair<const char*, const LocalizedString*> tools[] = {
        {"Del", &delLocalized}, {"Copy", &copyLocalized}, {"Edit", &editLocalized}};
    for (const auto& [name, term] : tools)
        details->Find<Text>(std::string("Tools/") + name + "/Text")->text = term->Text();
    details->Find<Button>("Tools/Del")->onClick.Subscribe([this] { Delete(); });
    details->Find<Button>("Tools/Copy")->onClick.Subscribe([this] { Copy(); });
    details->Find<Button>("Tools/Edit")->onClick.Subscribe([this] { Edit(); });
}

// Does nothing without a selection or before the panel has been set up, so it can be called at any
// time after an edit.
void PersonalPlansView::UpdatePlanDetails() {
    if (!selectPlanItem || !detailsReady) return;
    const Models::PlanItem& plan = *selectPlanItem;
    // The grid works on copies of the plans, so the selected one is handed back to PlanHelper
    // here.
    PlanHelper::UpdateInPlans(plan);
    planNameText->text = plan.Name;
    const Models::Config& content = ConfigHelper::Content();
    const auto category =
        std::find_if(content.StyleCategorys.begin(), content.StyleCategorys.end(),
                     [&plan](const Models::StyleCategory& c) { return c.Id == plan.StyleCategoryId; });
    std::string style;
    // The series decides whether a style is shown: series "Street" with category "Low" gives
    // "StreetLow", while a series id of 0 shows the "not set" text even if a category was found.
    if (plan.StyleSeriesId != 0) {
        for (const Models::StyleSeries& series : content.StyleSeries)
            if (series.Id == plan.StyleSeriesId) style += series.Name;
        if (category != content.StyleCategorys.end()) style += category->Name;
    }
    planStyleText->text = plan.StyleSeriesId != 0 ? style : noSetLocalized.Text();
    std::string tags;
    // Tags are looked up inside the plan's category, so without a known category there are none.
    // Names follow the order of StyleTagIds, joined by spaces: "Matte" and "Wide" give "Matte
    // Wide".
    if (category != content.StyleCategorys.end())
        for (int id : plan.StyleTagIds)
            for (const Models::StyleTag& tag : category->Tags)
                if (tag.Id == id) tags += (tags.empty() ? "" : " ") + tag.Name;
    planTagText->text = tags.empty() ? noSetLocalized.Text() : tags;
    // Any value other than 0 is shown as public.
    planStatusText->text = plan.AccessLevel != 0 ? publicLocalized.Text() : privateLocalized.Text();
    detailsObj->SetActive(true);
}

void PersonalPlansView::UpdateCallBackItemCover(std::shared_ptr<Texture2D> texture) {
    // With no cell selected, or if its cell is gone, the texture is dropped.
    if (selectCallbackItem) selectCallbackItem->ResizeMainPicThumb(std::move(texture));
}

// Fades the box out before forgetting it; with lastSelectBox null, the next tap on the same cell
// fades its box in again.
void PersonalPlansView::ClearSelection() {
    selectCallbackItem = nullptr;
    selectPlanItem = nullptr;
    if (lastSelectBox) FadeBox(lastSelectBox.Get(), 0);
    lastSelectBox = nullptr;
    detailsObj->SetActive(false);
}

void PersonalPlansView::Delete() {
    if (!selectPlanItem) return;
    MessageBoxView::Display(planDelPromptBoxTitleLocalized.Text(), planDelPromptBoxCancelLocalized.Text(), "",
                            planDelPromptBoxDelLocalized.Text(), nullptr, nullptr,
                            [self = Ref<PersonalPlansView>(this)] {
                                // Tested again because the selection may have been cleared while
                                // the box was open. The plan deleted is the one selected at the
                                // moment of confirming.
                                if (!self || !self->selectPlanItem) return;
                                const int id = self->selectPlanItem->Id;
                                APIHelper::DoWaiting(kWaiting, ProgressType::None);
                                APIHelper::DeletePlan(id, [self, id](std::optional<Models::Empty>, HTTPStatus status) {
                                    if (status != HTTPStatus::OK) return;
                                    // Comes first because UpdatePlansData reads PlanHelper's list;
                                    // the removal also has to happen when this screen is already
                                    // gone.
                                    PlanHelper::RemoveFromPlans(id);
                                    if (!self) return;
                                    self->UpdatePlansData(true);
                                    self->ClearSelection();
                                });
                            });
}

void PersonalPlansView::Copy() {
    if (!selectPlanItem) return;
    APIHelper::DoWaiting(kWaiting, ProgressType::None);
    // A plan called "Track" is copied as "Track (Clone)".
    APIHelper::CopyPlan(selectPlanItem->Id, selectPlanItem->Name + " (Clone)", "", 0, {},
                        [self = Ref<PersonalPlansView>(this)](std::optional<Models::PlanItem> copy, HTTPStatus status) {
                            // An OK answer that carries no plan is treated like a failure: the
                            // lists stay unchanged.
                            if (status != HTTPStatus::OK || !copy) return;
                            PlanHelper::AddToPlans(*copy);
                            if (self) self->UpdatePlansData(true);
                        });
}

void PersonalPlansView::Edit() {
    // Passes the shared pointer and not a copy, so the editor is given the same PlanItem that the
    // details panel shows.
    if (selectPlanItem) UIManager::AddToUIRoot<EditPlanView>(selectPlanItem);
}

// An index outside the list is ignored; a plan whose car is not in the configuration gives an
// error message instead of the loading view.
void PersonalPlansView::OpenPlan(int index) {
    const Models::PlanItem* plan = Entry(index);
    if (!plan) return;
    if (std::optional<Models::CarItem> item = CarItemOpening(*plan))
        UIManager::Show("CarLoadingView", *item);
    else
        EventHelper::ErrorHandle(-1, "找不到该款车的相关数据！");
}

void PersonalPlansView::RetrofitMode() {
    // PassValue looks up carItem only for a model with a code, so without one there is no car to
    // load.
    if (carStyle.Code.empty()) {
        EventHelper::ErrorHandle(-1, "该车型尚未登记！");
        return;
    }
    ClearSelection();
    const ::AppSetting& setting = ConfigHelper::AppSetting();
    // carItem is kept between calls; clearing the plan makes the car open without a saved one.
    carItem.Plan = nullptr;
    // The FactoryView setting wins, then the DIYCarView setting. If both are empty, the target
    // falls back to DIYCarView.
    carItem.CustomizeView = !setting.FactoryView.empty() ? setting.FactoryView : setting.DIYCarView;
    carItem.TargetView = carItem.CustomizeView.empty() ? Models::CarLoadedTargetView::DIYCarView
                                                       : Models::CarLoadedTargetView::CustomizeView;
    UIManager::Show("CarLoadingView", carItem);
}

void PersonalPlansView::AddBG() {
    if (carStyle.Picture.empty() || personalPlansViewBG) return;
    WebTextureHelper::Load(
        carStyle.Picture, GetSceneObject()->Name(),
        [self = Ref<PersonalPlansView>(this)](std::shared_ptr<Texture2D> texture, bool) {
            // The picture may arrive much later, so everything is tested again. A backdrop made
            // after the screen was hidden would stay on the camera, as OnDisable has already run;
            // the test on personalPlansViewBG stops a second load from adding another quad.
            Camera* camera = CameraHelper::Main.Get();
            if (!self || !texture || !camera || self->personalPlansViewBG ||
                !self->GetSceneObject()->ActiveInHierarchy())
                return;
            SceneObject* quad = SceneObject::Create("PersonalPlansViewBG", camera->GetTransform());
            quad->Add<MeshSource>()->sharedMesh = Quad();
            auto material = std::make_shared<Material>(*Shader::Find("Unlit/Texture"));
            // Read here because the next statement moves the texture away.
            const float ratio = static_cast<float>(texture->Width()) / static_cast<float>(texture->Height());
            material->SetTexture("_MainTex", std::move(texture));
            quad->Add<MeshRenderer>()->SetSharedMaterial(material);
            // Height of the view at distance 1. Dividing by 360 turns the full angle in degrees
            // into half of it in radians: 60 degrees gives 2 * tan(30°), about 1.155.
            const float h = 2 * std::tan(camera->fieldOfView * 3.14159265f / 360);
            const float a = camera->Aspect();
            // Covers the view without distorting the picture, cutting off what sticks out. With h
            // 1.155, a view aspect of 2 and a picture ratio of 1.5, the quad is 2.31 wide and 1.54
            // high, so the top and bottom are cut.
            const Vector2 size = a > ratio ? Vector2{h * a, h * a / ratio} : Vector2{h * ratio, h};
            quad->GetTransform()->SetLocalPosition({0, 0, kBackdropDepth});
            quad->GetTransform()->SetLocalRotation(Quaternion::Identity());
            quad->GetTransform()->SetLocalScale({size.x, size.y, 1});
            self->personalPlansViewBG = quad;
        },
        nullptr, true, true, false);
}

// The quad is a child of the camera, so it does not go away with this screen. Clearing the Ref
// lets AddBG build a new one.
void PersonalPlansView::DelBG() {
    if (personalPlansViewBG) Object::Destroy(personalPlansViewBG.Get());
    personalPlansViewBG = nullptr;
}

// On return, the cells reload the pictures that OnDisable gave up; the grid is then rebuilt if
// plans were added or removed meanwhile.
void PersonalPlansView::OnEnable() {
    if (!initPlansData) return;
    for (const auto& refill : std::vector(RestoreLoopVerticalScrollItemCache)) refill();
    UpdatePlansData(false);
    AddBG();
}

void PersonalPlansView::OnDisable() {
    DelBG();
    // AddBG loads the backdrop under this same name, so the quad that shows it is removed first.
    WebTextureHelper::DestroyByGroup(GetSceneObject()->Name());
}

void PersonalPlansView::Layout(bool) {
    const RectOffset& padding = UIManager::Padding();
    const auto left = static_cast<float>(padding.left);
    leftJustifyRect->SetOffsetMin({left, 0});
    contentsRect->SetOffsetMin({left, 0});
    // The offset from the upper right corner is negative to move inwards, leaving the right
    // padding and the top menu free.
    contentsRect->SetOffsetMax({-static_cast<float>(padding.right), -topMenuHeight});
}
