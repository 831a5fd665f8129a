// The public plans of the car in the hub: a sliding grid of their covers, filtered by style series
// and categories, the creator's details with the like of the plan applied last, and applying a plan,
// which rebuilds the car from its content while the current plan's entry stays the user's own.
// Applying is one step of the hub's undo history, so that undo brings the previous content back.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Configs/PlanConfig.h"
#include "engine/Localization.h"
#include "engine/RectTransform.h"
#include "engine/Render/Texture.h"
#include "engine/Routine.h"
#include "engine/Tween.h"
#include "engine/UI/CanvasGroup.h"
#include "engine/UI/Image.h"
#include "engine/UI/RawImage.h"
#include "engine/UI/Text.h"
#include "engine/UI/Toggle.h"
#include "UIExtensions/ViewBehaviour.h"
#include "Web/Models/PublicPlanDetail.h"
#include "Web/Models/PublicPlanItem.h"

class RecommendView : public ViewBehaviour {
public:
    ENGINE_COMPONENT(RecommendView)
    void SerializeFields(engine::FieldVisitor& v) override;

    void Return() override;
    void Layout(bool init) override;

    // Applies entry index of filteredPlans; called by the cells.
    void SelectedRecommendItem(int index);
    // Rebuilds the loaded car from the plan's content, which becomes the current plan's content; a
    // rebuild still running is stopped first.
    static void ApplyContent(std::shared_ptr<Configs::PlanConfig> plan);

    // A category row of the filter panel.
    struct FilterItem {
        engine::Ref<engine::SceneObject> Obj;
        engine::Ref<engine::Toggle> Toggle;
        engine::Ref<engine::Text> Label;
    };

    engine::LocalizedString recommendLocalized{"CS/RecommendView/推荐"};
    engine::LocalizedString moreRecommendLocalized{"CS/RecommendView/查看更多推荐"};
    engine::LocalizedString seriesTitleRecommendLocalized{"CS/RecommendView/系列分类"};
    engine::LocalizedString styleTitleRecommendLocalized{"CS/RecommendView/风格分类"};
    engine::LocalizedString resetRecommendLocalized{"CS/RecommendView/重置"};
    engine::LocalizedString okRecommendLocalized{"CS/RecommendView/确认"};
    engine::LocalizedString loadingLocalized{"CS/RecommendView/加载中"};
    engine::LocalizedString detailsContentTitleLocalized{"CS/RecommendView/创建者信息"};
    engine::LocalizedString planNameTitleLocalized{"CS/RecommendView/名称"};
    engine::LocalizedString userNameTitleLocalized{"CS/RecommendView/昵称"};
    engine::LocalizedString usageCountTitleLocalized{"CS/RecommendView/应用次数"};
    engine::LocalizedString planListBtnLocalized{"CS/RecommendView/改装车单"};

    engine::Ref<engine::CanvasGroup> canvasGroup_toolsView;
    engine::Ref<engine::RectTransform> recommendListRect;
    engine::Ref<engine::CanvasGroup> moreBtnCanvasGroup, filterBtnCanvasGroup, hideListCanvasGroup;
    engine::Ref<engine::CanvasGroup> recommendScrollCanvasGroup;
    engine::Ref<engine::RectTransform> recommendListGrid;  // "RecommendList/Scroll/Content"
    bool recommendListShow = true;
    float recommendListHeight = 0;
    std::vector<Models::PublicPlanItem> filteredPlans;
    std::optional<Models::PublicPlanItem> currentPlanItem;

    engine::Ref<engine::RectTransform> filterListRect, contentRect_FilterList, extraBG;
    engine::Ref<engine::CanvasGroup> canvasGroup_FilterList;
    engine::Ref<engine::RectTransform> seriesRect_FilterList, styleRect_FilterList;
    engine::Ref<engine::SceneObject> seriesTemplate_FilterList, styleTemplate_FilterList;
    engine::Ref<engine::ToggleGroup> seriesToggleGroup;
    std::vector<engine::Ref<engine::Toggle>> seriesToggles;
    std::vector<FilterItem> styleItems;
    int selectedSeriesId = -1;
    std::vector<int> selectedStyleIds;

    engine::Ref<engine::RectTransform> leftMenuRect, detailsContentRect;
    engine::Ref<engine::CanvasGroup> canvasGroup_LeftMenu, detailsContentCanvasGroup_LeftMenu,
        detailsShownCanvasGroup_LeftMenu;
    engine::Ref<engine::RawImage> avatarRawImage;
    std::string avatarPlaceholder;  // a picture resource of the build
    engine::Ref<engine::Text> planNameText, userNameText, usageCountText, likeCountText;
    engine::Ref<engine::Image> likeCountImage;
    bool liked = false;

    // The grid's cell size, which the cells fit their covers into.
    engine::Vector2 CellSize() const;
    const Models::PublicPlanItem* Entry(int index) const;
    // The image group of the screen's pictures.
    std::string Group() const { return GetSceneObject()->Name(); }

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    engine::Routine FirstShow();
    engine::Routine LoadState();
    void SwitchCanvasGroup(engine::CanvasGroup* group, bool shown);
    void SwitchRecommendList();
    void SlideList(float y, std::function<void(RecommendView&)> done);
    void SwitchFilterList();
    void SwitchDetails(bool shown);
    void UpdateFilterSeries();
    void UpdateFilterStyle(int seriesId, const std::vector<int>& categorys);
    void ResetFilter();
    void ConfirmFilter();
    // Sizes the grid's cells and makes one per entry of filteredPlans.
    void FillList();
    void UpdatePlanDetails(const Models::PublicPlanDetail& detail);
    void Like();
    void PlaceRows(engine::RectTransform* area, const std::vector<engine::SceneObject*>& rows) const;
    // The step that puts the previous content back and applies the plan again.
    static void AddApplyStep(std::shared_ptr<Configs::PlanConfig> previous, int previousId,
                             std::shared_ptr<Configs::PlanConfig> applied, int appliedId);

    static engine::RoutineHandle initCoroutine;
    engine::RoutineHandle loadState;
    engine::Tween listTween, filterTween, detailsTween;
};
