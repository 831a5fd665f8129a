// The signed-in user's plans of one car model: a grid of covers (at least nine cells, the empty
// ones placeholders), a details panel of the selected plan with delete, copy and edit, an open button
// on the selected cell, and a new customisation of the model. Its backdrop is the model's picture on
// a quad in front of the main camera. The model object is a Models::CarStyle.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Localization.h"
#include "engine/Render/Texture.h"
#include "engine/UI/CanvasGroup.h"
#include "engine/UI/Text.h"
#include "UIExtensions/ViewBehaviour.h"
#include "Web/Models/CarItem.h"
#include "Web/Models/PlanItem.h"

class PersonalPlansViewCallBack;

class PersonalPlansView : public ViewBehaviour {
public:
    ENGINE_COMPONENT(PersonalPlansView)
    void SerializeFields(engine::FieldVisitor& v) override;

    static constexpr int kMinimumCells = 9;
    static constexpr const char* kPlaceholderName = "PlaceholderPlan";

    engine::LocalizedString openPlanLocalized{"CS/PersonalPlansView/查看方案"};
    engine::LocalizedString retrofitModeLocalized{"CS/PersonalPlansView/改装模式"};
    engine::LocalizedString planDetailTitleLocalized{"CS/PersonalPlansView/方案信息"};
    engine::LocalizedString planNameTitleLocalized{"CS/PersonalPlansView/方案名称"};
    engine::LocalizedString planStyleTitleLocalized{"CS/PersonalPlansView/方案风格"};
    engine::LocalizedString planTagTitleLocalized{"CS/PersonalPlansView/方案标签"};
    engine::LocalizedString planStatusTitleLocalized{"CS/PersonalPlansView/方案状态"};
    engine::LocalizedString publicLocalized{"CS/PersonalPlansView/方案公开"};
    engine::LocalizedString privateLocalized{"CS/PersonalPlansView/方案私用"};
    engine::LocalizedString noSetLocalized{"CS/PersonalPlansView/未设置"};
    engine::LocalizedString delLocalized{"CS/PersonalPlansView/删除"};
    engine::LocalizedString copyLocalized{"CS/PersonalPlansView/复制"};
    engine::LocalizedString editLocalized{"CS/PersonalPlansView/编辑"};
    engine::LocalizedString planDelPromptBoxTitleLocalized{"CS/PersonalPlansView/方案删除提示框_确认删除该方案"};
    engine::LocalizedString planDelPromptBoxDelLocalized{"CS/PersonalPlansView/方案删除提示框_删除"};
    engine::LocalizedString planDelPromptBoxCancelLocalized{"CS/PersonalPlansView/方案删除提示框_取消"};

    Models::CarStyle carStyle;
    Models::CarItem carItem;
    // The model's plans (newest first), then placeholders up to kMinimumCells.
    std::vector<std::shared_ptr<Models::PlanItem>> plansData;
    // The selected plan: the entry the plan dialog edits, and the list is updated from it.
    std::shared_ptr<Models::PlanItem> selectPlanItem;
    engine::Ref<PersonalPlansViewCallBack> selectCallbackItem;
    std::string retrofitIcon, paintIcon;  // sprite names of the cells' mode icons
    // Every live cell's refill, run when the screen becomes active again.
    std::vector<std::function<void()>> RestoreLoopVerticalScrollItemCache;

    void PassValue(const ViewModel& model) override;
    void Layout(bool init) override;

    // What opening a plan shows: the plan's car from the catalogue, in the free-hand paint hub for a
    // paint plan, else in the build's own customisation screen when it names one, else in the hub.
    // None when the catalogue does not hold the car.
    static std::optional<Models::CarItem> CarItemOpening(const Models::PlanItem& plan);

    const Models::PlanItem* Entry(int index) const;
    engine::Vector2 CellSize() const;
    void OnSelectItem(PersonalPlansViewCallBack* cell, engine::CanvasGroup* box,
                      std::shared_ptr<Models::PlanItem> plan);
    void OpenPlan(int index);
    // Refreshes the details panel and the plan list from the selected entry (after the plan dialog
    // saved its metadata).
    void UpdatePlanDetails();
    // Shows a new cover in the selected cell while it exists.
    void UpdateCallBackItemCover(std::shared_ptr<engine::Texture2D> texture);

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void SetPlansItemSize();
    // Rebuilds the grid unless it was built from the same number of plans; force rebuilds anyway.
    void UpdatePlansData(bool force);
    void InitDetailsPanel();
    void ClearSelection();
    void Delete();
    void Copy();
    void Edit();
    void RetrofitMode();
    void AddBG();
    void DelBG();

    engine::Ref<engine::CanvasGroup> plansCanvasGroup;
    engine::Ref<engine::RectTransform> grid, othersRect, leftJustifyRect, contentsRect;
    engine::Ref<engine::SceneObject> detailsObj, retrofitModeObj, personalPlansViewBG;
    engine::Ref<engine::CanvasGroup> lastSelectBox;
    engine::Ref<engine::Text> planNameText, planStyleText, planTagText, planStatusText;
    std::shared_ptr<Models::PlanItem> placeholderPlanItem;
    int builtPlanCount = -1;
    bool initPlansData = false, detailsReady = false;
    float topMenuHeight = 0;
};
