/*
 * Fetches public plans, lays them out as a grid of cells, and rebuilds the car from the one that
 * is pressed. FirstShow starts the work: it waits for the first fetch, fills the grid and then
 * wires the buttons, using the refs found in Awake. A press goes through SelectedRecommendItem to
 * ApplyContent, while LoadState keeps the loading picture up until the car is initialized. Cells
 * know their plan only by its index in filteredPlans, so a new list needs FillList to rebuild
 * them. Late callbacks hold a Ref to the view or widget they change and do nothing once it is
 * gone.
 */
#include "Views/Plan/RecommendView.h"

#include <algorithm>

#include "Helper/CarHelper.h"
#include "Helper/ConfigHelper.h"
#include "Helper/CoroutineHelper.h"
#include "Helper/LoadAnimeHelper.h"
#include "Helper/PlanHelper.h"
#include "Helper/UserHelper.h"
#include "Helper/WebTextureHelper.h"
#include "engine/Json.h"
#include "engine/SceneObject.h"
#include "engine/Template.h"
#include "engine/Tween.h"
#include "engine/UI/Button.h"
#include "UIExtensions/UIManager.h"
#include "Utility/Step.h"
#include "Views/Customize/ToolsView.h"
#include "Views/Plan/RecommendViewCallBack.h"
#include "Web/Helper/APIHelper.h"
#include "Web/Helper/EventHelper.h"

using namespace engine;

ENGINE_REGISTER_COMPONENT(RecommendView)

RoutineHandle RecommendView::initCoroutine;

namespace {
constexpr float kFadeSeconds = 0.2f;
// Offset of the list's top edge while the list is open; closed, the edge goes to
// -recommendListHeight instead.
constexpr float kListShownTop = -180;
constexpr float kFilterOpenX = -650, kFilterClosedX = 650;
constexpr float kDetailsShownX = 346, kDetailsHiddenX = -346;
// The cell width, the cell positions and the row count in FillList all depend on this number.
constexpr int kColumns = 4;
constexpr float kSpacing = 48, kGridPadding = 96;
constexpr float kRowHeight = 160, kRowGap = 24;
constexpr int kLoadingSize = 300;
const Color kLikedColor{1, 0, 0, 1}, kNotLikedColor{1, 1, 1, 1};

// Gives null when the transform is not a RectTransform; the callers here use the result unchecked,
// so templates need a RectTransform.
RectTransform* RectOf(Transform* t) { return dynamic_cast<RectTransform*>(t); }

// Kills the running fade first, since a fade-in still under way would raise alpha again and turn
// input back on when it completes.
void HideAtOnce(CanvasGroup* group) {
    Tweens::Kill(group);
    group->alpha = 0;
    group->interactable = group->blocksRaycasts = false;
}

// The lookup is optional: a layout without this button simply gets no handler.
void OnClick(Transform* root, const char* path, std::function<void()> action) {
    if (auto* button = root->Find<Button>(path, Lookup::Optional)) button->onClick.Subscribe(std::move(action));
}

void SetText(Transform* root, const char* path, const LocalizedString& term) {
    if (auto* text = root->Find<Text>(path, Lookup::Optional)) text->text = term.Text();
}

// A record of its own: the step keeps it unchanged whatever the car does with the one it applies.
std::shared_ptr<Configs::PlanConfig> CopyOf(const Configs::PlanConfig& plan) {
    Result<Configs::PlanConfig> read = json::FromJson<Configs::PlanConfig>(json::ToJson(plan));
    return read ? std::make_shared<Configs::PlanConfig>(std::move(read).Value()) : nullptr;
}
}  // namespace

void RecommendView::SerializeFields(FieldVisitor& v) { v("avatarPlaceholder", avatarPlaceholder); }

// --- creation

void RecommendView::Awake() {
    // The tools view gets a CanvasGroup if it has none, because FirstShow fades that view out
    // through it and Return fades it back in.
    if (ToolsView* tools = ToolsView::Instance()) {
        canvasGroup_toolsView = tools->GetSceneObject()->Get<CanvasGroup>();
        if (!canvasGroup_toolsView) canvasGroup_toolsView = tools->GetSceneObject()->Add<CanvasGroup>();
    }
    Transform* t = GetTransform();
    recommendListRect = t->Find<RectTransform>("RecommendList");
    moreBtnCanvasGroup = t->Find<CanvasGroup>("RecommendList/Top/More");
    filterBtnCanvasGroup = t->Find<CanvasGroup>("RecommendList/Top/Filter");
    hideListCanvasGroup = t->Find<CanvasGroup>("RecommendList/Top/HideList");
    recommendScrollCanvasGroup = t->Find<CanvasGroup>("RecommendList/Scroll");
    recommendListGrid = t->Find<RectTransform>("RecommendList/Scroll/Content");
    filterListRect = t->Find<RectTransform>("FilterList");
    canvasGroup_FilterList = t->Find<CanvasGroup>("FilterList");
    contentRect_FilterList = t->Find<RectTransform>("FilterList/Content");
    extraBG = t->Find<RectTransform>("FilterList/Content/ExtraBG");
    // The series and style areas are found before their templates and toggle group, which are
    // looked up relative to them.
    seriesRect_FilterList = t->Find<RectTransform>("FilterList/Content/Scroll View/Viewport/Content/Series");
    seriesTemplate_FilterList = seriesRect_FilterList->Find<SceneObject>("Template");
    seriesToggleGroup = seriesRect_FilterList->GetSceneObject()->Get<ToggleGroup>();
    styleRect_FilterList = t->Find<RectTransform>("FilterList/Content/Scroll View/Viewport/Content/Style");
    styleTemplate_FilterList = styleRect_FilterList->Find<SceneObject>("Template");
    leftMenuRect = t->Find<RectTransform>("LeftMenu");
    canvasGroup_LeftMenu = t->Find<CanvasGroup>("LeftMenu");
    detailsContentRect = t->Find<RectTransform>("LeftMenu/Details/Content");
    detailsContentCanvasGroup_LeftMenu = t->Find<CanvasGroup>("LeftMenu/Details/Content");
    detailsShownCanvasGroup_LeftMenu = t->Find<CanvasGroup>("LeftMenu/Details/Shown");
    avatarRawImage = detailsContentRect->Find<RawImage>("Avatar");
    planNameText = detailsContentRect->Find<Text>("PlanName/Text");
    userNameText = detailsContentRect->Find<Text>("UserName/Text");
    usageCountText = detailsContentRect->Find<Text>("UsageCount/Text");
    likeCountText = t->Find<Text>("LeftMenu/Like/Text");
    likeCountImage = t->Find<Image>("LeftMenu/Like/Image");
}

void RecommendView::Start() { StartCoroutine(FirstShow()); }

// The pictures were loaded under Group(), the scene object's name, so renaming the object after a
// load would make this call miss them.
void RecommendView::OnDestroy() {
    LoadAnimeHelper::Hide();
    WebTextureHelper::DestroyByGroup(Group());
}

Routine RecommendView::FirstShow() {
    Transform* t = GetTransform();
    SetText(t, "TopMenu/LeftJustify/Return/Text", recommendLocalized);
    // Wired before anything that can wait or end the routine, so the user can leave the screen
    // while the plans load or when there is no current plan.
    OnClick(t, "TopMenu/LeftJustify/Return", [this] { Return(); });
    if (canvasGroup_toolsView) SwitchCanvasGroup(canvasGroup_toolsView, false);

    // Without a current plan there is no car to list plans for: the screen stays as a failed fetch leaves it.
    if (!PlanHelper::Info) co_return;
    // Lives in the coroutine's frame, so the reference taken by the callback stays valid while the
    // routine is suspended. The optional tells an answer that is empty from one that has not come
    // yet.
    std::optional<std::vector<Models::PublicPlanItem>> plans;
    PlanHelper::GetPublicPlans([view = Ref(this), &plans](std::vector<Models::PublicPlanItem> items) {
        if (view) plans = std::move(items);
    });
    co_await WaitUntil{[&plans] { return plans.has_value(); }};

    // Runs once the answer is there, even an empty one; only an answer ends the wait above.
    filteredPlans = std::move(*plans);
    if (!filteredPlans.empty()) {
        const Rect root = UIManager::Root()->GetRect();
        // The distance the list slides down when closed. With a root 1080 high and a bottom
        // padding of 30 it is 1050, so the top edge goes to -1050.
        recommendListHeight = root.height - static_cast<float>(UIManager::Padding().bottom);
        SwitchCanvasGroup(moreBtnCanvasGroup, false);
        SwitchCanvasGroup(filterBtnCanvasGroup, true);
        FillList();
    } else {
        EventHelper::InfoTipsHandle("暂无数据!");
        // Only the list is switched off; the routine goes on, so the filter panel and the left
        // menu are still set up.
        recommendListRect->GetSceneObject()->SetActive(false);
    }

    SetText(t, "RecommendList/Top/More/Text", moreRecommendLocalized);
    OnClick(t, "RecommendList/Top/More", [this] { SwitchRecommendList(); });
    OnClick(t, "RecommendList/Top/Filter", [this] { SwitchFilterList(); });
    OnClick(t, "FilterList/Close", [this] { SwitchFilterList(); });
    OnClick(t, "RecommendList/Top/HideList", [this] { SwitchRecommendList(); });
    // Makes the series rows. The style rows wait until a series is switched on, since they depend
    // on its categories.
    UpdateFilterSeries();
    SetText(seriesRect_FilterList, "Title", seriesTitleRecommendLocalized);
    SetText(styleRect_FilterList, "Title", styleTitleRecommendLocalized);
    SetText(t, "FilterList/Content/Reset/Text", resetRecommendLocalized);
    SetText(t, "FilterList/Content/OK/Text", okRecommendLocalized);
    OnClick(t, "FilterList/Content/Reset", [this] { ResetFilter(); });
    OnClick(t, "FilterList/Content/OK", [this] { ConfirmFilter(); });
    SetText(detailsContentRect, "Title/Text", detailsContentTitleLocalized);
    SetText(detailsContentRect, "PlanName/Title", planNameTitleLocalized);
    SetText(detailsContentRect, "UserName/Title", userNameTitleLocalized);
    SetText(detailsContentRect, "UsageCount/Title", usageCountTitleLocalized);
    SetText(t, "LeftMenu/PlanList/Text", planListBtnLocalized);
    OnClick(t, "LeftMenu/Details/Shown", [this] { SwitchDetails(true); });
    OnClick(detailsContentRect, "Hide", [this] { SwitchDetails(false); });

    SceneObject* like = t->Find<SceneObject>("LeftMenu/Like");
    // Likes belong to a user, so without an OpenId the button is hidden and gets no handler.
    if (UserHelper::OpenId.empty())
        like->SetActive(false);
    else
        like->Get<Button>()->onClick.Subscribe([this] { Like(); });
}

void RecommendView::Return() {
    ViewBehaviour::Return();
    if (canvasGroup_toolsView) SwitchCanvasGroup(canvasGroup_toolsView, true);
}

// Keeps the screen's parts inside the safe area. The refs are tested and the paths are optional,
// so a call before Awake has filled the refs does no harm.
void RecommendView::Layout(bool) {
    const RectOffset& padding = UIManager::Padding();
    const auto left = static_cast<float>(padding.left), right = static_cast<float>(padding.right);
    for (const char* path : {"TopMenu/LeftJustify", "LeftMenu", "RecommendList"})
        if (auto* rect = GetTransform()->Find<RectTransform>(path, Lookup::Optional)) rect->SetOffsetMin({left, 0});
    // Only the right edge changes; the top is read back, because it holds the list's open or
    // closed position.
    if (recommendListRect) recommendListRect->SetOffsetMax({-right, recommendListRect->OffsetMax().y});
    if (filterListRect) filterListRect->SetOffsetMax({-right, 0});
    // Offset by the same amount the other way: with a right padding of 40 the filter list's edge
    // moves to -40 and the background's to 40, to make up for the inset.
    if (extraBG) extraBG->SetOffsetMax({right, 0});
}

// --- fades and slides

// A group shown takes input once it is in; a group hidden drops it at once.
void RecommendView::SwitchCanvasGroup(CanvasGroup* group, bool shown) {
    if (!group) return;
    // One fade per group at a time: the old one is killed so that it cannot work against the new
    // one or turn input on after a hide.
    Tweens::Kill(group);
    const Ref<CanvasGroup> target(group);
    if (shown) {
        Tweens::Fade(group, 1, kFadeSeconds).SetTarget(group).OnComplete([target] {
            if (target) target->interactable = target->blocksRaycasts = true;
        });
    } else {
        group->interactable = group->blocksRaycasts = false;
        Tweens::Fade(group, 0, kFadeSeconds).SetTarget(group);
    }
}

// Moves the list's top edge to y (its right edge kept inside the safe area); done runs at the end.
void RecommendView::SlideList(float y, std::function<void(RecommendView&)> done) {
    const float right = -static_cast<float>(UIManager::Padding().right);
    const Ref<RecommendView> view(this);
    // A new slide starts from wherever the edge is now, so reversing it halfway does not make the
    // list jump.
    listTween.Kill();
    listTween = Tweens::To(recommendListRect->OffsetMax().y, y, kFadeSeconds,
                           [view, right](float top) {
                               if (view) view->recommendListRect->SetOffsetMax({right, top});
                           })
                    .SetTarget(this)
                    .OnComplete([view, done = std::move(done)] {
                        // The view is handed in as an argument, so that the done functions need no
                        // capture of their own and run only while it exists.
                        if (view) done(*view);
                    });
}

// Opens or closes the list. Buttons of the state being left vanish at once, and those of the new
// state appear only when the slide ends, so the two sets never take input together.
void RecommendView::SwitchRecommendList() {
    if (recommendListShow) {
        HideAtOnce(filterBtnCanvasGroup);
        HideAtOnce(hideListCanvasGroup);
        SwitchCanvasGroup(recommendScrollCanvasGroup, false);
        SlideList(-recommendListHeight, [](RecommendView& view) {
            view.SwitchCanvasGroup(view.moreBtnCanvasGroup, true);
            view.SwitchCanvasGroup(view.canvasGroup_LeftMenu, true);
        });
        // Flipped at once rather than at the end of the slide, so a press during the slide turns
        // it round.
        recommendListShow = false;
    } else {
        HideAtOnce(moreBtnCanvasGroup);
        SwitchCanvasGroup(recommendScrollCanvasGroup, true);
        SwitchCanvasGroup(canvasGroup_LeftMenu, false);
        SlideList(kListShownTop, [](RecommendView& view) {
            view.SwitchCanvasGroup(view.filterBtnCanvasGroup, true);
            view.SwitchCanvasGroup(view.hideListCanvasGroup, true);
        });
        recommendListShow = true;
    }
}

void RecommendView::SwitchFilterList() {
    // The panel's state is read from its alpha, not from a flag: any value above 0, even halfway
    // through a fade, counts as open. It must be read before the fade below starts.
    const bool open = canvasGroup_FilterList->alpha <= 0;
    SwitchCanvasGroup(canvasGroup_FilterList, open);
    filterTween.Kill();
    filterTween = Tweens::AnchorPosX(contentRect_FilterList, open ? kFilterOpenX : kFilterClosedX, kFadeSeconds)
                      .SetTarget(this);
}

void RecommendView::SwitchDetails(bool shown) {
    detailsTween.Kill();
    if (shown) {
        detailsTween = Tweens::AnchorPosX(detailsContentRect, kDetailsShownX, kFadeSeconds).SetTarget(this);
        SwitchCanvasGroup(detailsContentCanvasGroup_LeftMenu, true);
        SwitchCanvasGroup(detailsShownCanvasGroup_LeftMenu, false);
        return;
    }
    // The panel fades while it slides out, and the button that brings it back appears only when
    // the slide has ended. Showing does the reverse with no wait.
    SwitchCanvasGroup(detailsContentCanvasGroup_LeftMenu, false);
    const Ref<RecommendView> view(this);
    detailsTween = Tweens::AnchorPosX(detailsContentRect, kDetailsHiddenX, kFadeSeconds)
                       .SetTarget(this)
                       .OnComplete([view] {
                           if (view) view->SwitchCanvasGroup(view->detailsShownCanvasGroup_LeftMenu, true);
                       });
}

// --- the list

Vector2 RecommendView::CellSize() const {
    const auto* cell = recommendListGrid->Find<RectTransform>("Template", Lookup::Optional);
    return cell ? cell->SizeDelta() : Vector2{};
}

// Gives null for an index outside the list. The pointer is into filteredPlans, so it dies when
// ConfirmFilter replaces the list; copy the entry to keep it longer.
const Models::PublicPlanItem* RecommendView::Entry(int index) const {
    return index >= 0 && index < static_cast<int>(filteredPlans.size()) ? &filteredPlans[static_cast<size_t>(index)]
                                                                          : nullptr;
}

void RecommendView::FillList() {
    auto* cell = recommendListGrid->Find<RectTransform>("Template");
    // Four cells, three gaps and two margins fill the width. With a root 2560 wide and an offset
    // of 80 a cell gets (2560 - 80 - 144 - 192) / 4 = 536.
    const float width =
        (UIManager::Root()->GetRect().width - static_cast<float>(UIManager::OffsetX()) - kSpacing * (kColumns - 1) -
         2 * kGridPadding) /
        kColumns;
    const Vector2 size = cell->SizeDelta();
    // The height keeps the template's proportions: 400 by 200 becomes 536 by 268. The template's
    // width must not be 0.
    cell->SetSizeDelta({width, width * size.y / size.x});
    // Goes from the last child to the first because DestroyNow removes a child at once, which
    // would shift the indices still to come. The template is spared, as the new cells are copied
    // from it.
    for (int i = recommendListGrid->ChildCount() - 1; i >= 0; --i)
        if (SceneObject* old = recommendListGrid->GetChild(i)->GetSceneObject(); old != cell->GetSceneObject())
            Object::DestroyNow(old);
    const Vector2 cellSize = CellSize();
    for (int index = 0; index < static_cast<int>(filteredPlans.size()); ++index) {
        SceneObject* copy = Instantiate(cell->GetSceneObject(), recommendListGrid);
        copy->SetName(std::to_string(filteredPlans[static_cast<size_t>(index)].Id));
        auto* rect = RectOf(copy->GetTransform());
        // Fills row by row, with y going down. For cells of 536 by 268, index 5 is column 1 of row
        // 1, at x = 96 + 584 = 680 and y = -96 - 316 = -412.
        rect->SetAnchoredPosition({kGridPadding + static_cast<float>(index % kColumns) * (cellSize.x + kSpacing),
                                   -kGridPadding - static_cast<float>(index / kColumns) * (cellSize.y + kSpacing)});
        copy->SetActive(true);
        // Called after the cell has its size, place and active state; the index must match
        // filteredPlans, which is already the new list here.
        copy->Get<RecommendViewCallBack>()->ScrollCellIndex(index);
    }
    // Rounds up, so that a last row that is not full still counts: 9 entries give (9 + 3) / 4 = 3
    // rows, and an empty list gives 0.
    const int rows = (static_cast<int>(filteredPlans.size()) + kColumns - 1) / kColumns;
    recommendListGrid->SetSizeDelta(
        {recommendListGrid->SizeDelta().x, 2 * kGridPadding + static_cast<float>(rows) * (cellSize.y + kSpacing)});
    // Scrolls back to the top, since the position reached in the previous list means nothing in
    // the new one.
    recommendListGrid->SetAnchoredPosition({recommendListGrid->AnchoredPosition().x, 0});
}

// --- the filter panel

// Rows one under the other below the area's title; the area takes their height.
void RecommendView::PlaceRows(RectTransform* area, const std::vector<SceneObject*>& rows) const {
    // The first row starts below a title as high as a row, at 160 + 24 = 184. Two rows stand at
    // -184 and -368 and the area becomes 552 high; with no rows it stays 184.
    float top = kRowHeight + kRowGap;
    for (SceneObject* row : rows) {
        RectOf(row->GetTransform())->SetAnchoredPosition({0, -top});
        top += kRowHeight + kRowGap;
    }
    area->SetSizeDelta({area->SizeDelta().x, top});
    // The style area hangs below the series area, so it moves whenever the series rows are placed:
    // after two rows it goes to -552 - 24 = -576.
    if (area == seriesRect_FilterList.Get() && styleRect_FilterList)
        styleRect_FilterList->SetAnchoredPosition({styleRect_FilterList->AnchoredPosition().x, -top - kRowGap});
}

void RecommendView::UpdateFilterSeries() {
    seriesRect_FilterList->GetSceneObject()->SetActive(true);
    // Lets the group stand with no toggle on, which ResetFilter and the branch that clears the
    // selection rely on.
    seriesToggleGroup->allowSwitchOff = true;
    std::vector<SceneObject*> rows;
    for (const Models::StyleSeries& series : ConfigHelper::Content().StyleSeries) {
        SceneObject* row = Instantiate(seriesTemplate_FilterList.Get(), seriesRect_FilterList);
        row->SetName(std::to_string(series.Id));
        row->GetTransform()->Find<Text>("Label")->text = series.Name;
        auto* toggle = row->Get<Toggle>();
        // The handlers are cleared and the value set without notice, so that nothing runs for the
        // fresh copy before its own handler is subscribed.
        toggle->onValueChanged.Clear();
        toggle->SetIsOnWithoutNotify(false);
        toggle->SetGroup(seriesToggleGroup);
        const Ref<RecommendView> view(this);
        // The id and the categories are captured by value, so the handler does not depend on the
        // loop's reference.
        toggle->onValueChanged.Subscribe([view, id = series.Id, categorys = series.Categorys](bool on) {
            if (!view) return;
            if (on) {
                view->UpdateFilterStyle(id, categorys);
            } else if (!view->seriesToggleGroup->AnyTogglesOn()) {
                view->styleRect_FilterList->GetSceneObject()->SetActive(false);
                view->selectedStyleIds.clear();
                view->selectedSeriesId = -1;
            }
        });
        row->SetActive(true);
        seriesToggles.emplace_back(toggle);
        rows.push_back(row);
    }
    PlaceRows(seriesRect_FilterList, rows);
}

// Shows the categories of one series. Rows are kept in styleItems and used again: all are hidden
// first, then as many as needed are filled, and new ones are made only when the stock runs out.
void RecommendView::UpdateFilterStyle(int seriesId, const std::vector<int>& categorys) {
    selectedSeriesId = seriesId;
    styleRect_FilterList->GetSceneObject()->SetActive(true);
    for (FilterItem& item : styleItems) {
        item.Obj->SetActive(false);
        // The old handler carries the id of the category the row showed before, so it has to go
        // before the row is used again.
        item.Toggle->onValueChanged.Clear();
        item.Toggle->SetIsOnWithoutNotify(false);
    }
    // Ticks belong to the series they were made under; keeping them would send ids of rows no
    // longer shown.
    selectedStyleIds.clear();
    const auto& all = ConfigHelper::Content().StyleCategorys;
    std::vector<SceneObject*> rows;
    size_t k = 0;
    for (int id : categorys) {
        const auto category =
            std::find_if(all.begin(), all.end(), [id](const Models::StyleCategory& c) { return c.Id == id; });
        // An id the configuration does not know takes no row. With ids 3, 9 and 5, where 9 is
        // unknown, 3 and 5 take rows 0 and 1 with no gap.
        if (category == all.end()) continue;
        if (k == styleItems.size()) {
            SceneObject* row = Instantiate(styleTemplate_FilterList.Get(), styleRect_FilterList);
            styleItems.push_back({row, row->Get<Toggle>(), row->GetTransform()->Find<Text>("Label")});
        }
        // The reference is good for this pass only, since push_back in a later pass may move the
        // items.
        FilterItem& item = styleItems[k++];
        item.Obj->SetName(std::to_string(id));
        item.Label->text = category->Name;
        item.Obj->SetActive(true);
        const Ref<RecommendView> view(this);
        item.Toggle->onValueChanged.Subscribe([view, id](bool on) {
            if (!view) return;
            auto& ids = view->selectedStyleIds;
            if (on)
                ids.push_back(id);
            else
                ids.erase(std::remove(ids.begin(), ids.end(), id), ids.end());
        });
        rows.push_back(item.Obj);
    }
    PlaceRows(styleRect_FilterList, rows);
}

// Uses the notifying SetIsOn, so the toggles' own handlers clear the selection and hide the style
// area. The grid keeps its plans until ConfirmFilter fetches again.
void RecommendView::ResetFilter() {
    for (const Ref<Toggle>& toggle : seriesToggles)
        if (toggle) toggle->SetIsOn(false);
}

void RecommendView::ConfirmFilter() {
    // With no series chosen this sends -1 and an empty list of ids. The grid changes only when the
    // answer comes, and an empty answer leaves it without cells.
    PlanHelper::GetPublicPlans(selectedSeriesId, selectedStyleIds,
                               [view = Ref(this)](std::vector<Models::PublicPlanItem> plans) {
                                   if (!view) return;
                                   view->filteredPlans = std::move(plans);
                                   view->FillList();
                                   view->SwitchFilterList();
                               });
}

// --- applying a plan

void RecommendView::SelectedRecommendItem(int index) {
    // Comes before the checks, so a press on a cell closes the list even when its plan is the one
    // already applied.
    SwitchRecommendList();
    const Models::PublicPlanItem* chosen = Entry(index);
    if (!chosen || (currentPlanItem && currentPlanItem->Id == chosen->Id)) return;
    // Copied, because the answers come later and filteredPlans may have been replaced by then.
    const Models::PublicPlanItem entry = *chosen;
    const bool publicCase = ConfigHelper::AppSetting().NoLogin;
    APIHelper::DoWaiting("请等待……", ProgressType::None);
    // The same flag picks both the detail request here and the content request below, so the two
    // always come from the same source.
    const auto detail = publicCase ? &APIHelper::GetPublicPlanCaseDetail : &APIHelper::GetPublicPlanDetail;
    detail(entry.Guid, [view = Ref(this), entry, publicCase](std::optional<Models::PublicPlanDetail> found,
                                                              HTTPStatus status) {
        if (!view || status != HTTPStatus::OK || !found) return;
        view->UpdatePlanDetails(*found);
        const auto load = publicCase ? &PlanHelper::LoadPublicPlanCase : &PlanHelper::LoadPublicPlan;
        load(entry.Id, entry.Guid, [view, entry](std::shared_ptr<Configs::PlanConfig> plan) {
            if (!view || !plan) return;
            // Set only once the content has arrived, so after a failed load the same plan can be
            // chosen again.
            view->currentPlanItem = entry;
            // Read before it is overwritten, as undo has to put it back.
            const int previousId = PlanHelper::RecommendPlanId;
            PlanHelper::RecommendPlanId = entry.Id;
            LoadAnimeHelper::Hide();
            // Both records are taken before ApplyContent: it replaces the current data, and plan
            // is moved into it. If either copy is null, the plan is still applied but no step is
            // added.
            const std::shared_ptr<Configs::PlanConfig> previous =
                PlanHelper::Data() ? CopyOf(*PlanHelper::Data()) : nullptr;
            std::shared_ptr<Configs::PlanConfig> applied = CopyOf(*plan);
            ApplyContent(std::move(plan));
            if (previous && applied) AddApplyStep(previous, previousId, std::move(applied), entry.Id);
            LoadAnimeHelper::Show(view->GetTransform(), kLoadingSize);
            LoadAnimeHelper::SetProgressContent(view->loadingLocalized.Text());
            // Ends the wait of an earlier apply, so that only one LoadState is running.
            view->StopCoroutine(view->loadState);
            view->loadState = view->StartCoroutine(view->LoadState());
        });
    });
}

void RecommendView::ApplyContent(std::shared_ptr<Configs::PlanConfig> plan) {
    // The handle is static and the routine runs through CoroutineHelper, so a later view or an
    // undo step can stop a build that this view started. Stopping it comes before Clear, or it
    // could go on building into the emptied car.
    if (initCoroutine) CoroutineHelper::StopCoroutine(initCoroutine);
    CarHelper::Clear();
    // Passes the pointer on before the move below; the plan data and the car's build are given the
    // same object.
    PlanHelper::SetData(plan);
    initCoroutine = CoroutineHelper::StartCoroutine(CarHelper::Init(std::move(plan)));
}

void RecommendView::AddApplyStep(std::shared_ptr<Configs::PlanConfig> previous, int previousId,
                                 std::shared_ptr<Configs::PlanConfig> applied, int appliedId) {
    ToolsView* tools = ToolsView::Instance();
    if (!tools) return;
    using Content = std::shared_ptr<Configs::PlanConfig>;
    // Each use applies a copy, so that the edits made on top of it never reach the step's records.
    tools->AddHubStep(std::make_unique<Step<Content, int>>(
        previous, previousId, applied, appliedId,
        [](const Content& plan, const int& id) {
            PlanHelper::RecommendPlanId = id;
            ApplyContent(CopyOf(*plan));
        },
        true));
}

Routine RecommendView::LoadState() {
    co_await WaitUntil{[] { return CarHelper::Initialized(); }};
    LoadAnimeHelper::Hide();
}

// --- details and like

void RecommendView::UpdatePlanDetails(const Models::PublicPlanDetail& detail) {
    // Cleared first, so the placeholder shows, and not the previous creator's picture, while the
    // new one loads, if it fails, or if there is none.
    avatarRawImage->texture = nullptr;
    avatarRawImage->textureName = avatarPlaceholder;
    if (!detail.Avatar.empty()) {
        const Ref<RawImage> avatar = avatarRawImage;
        WebTextureHelper::Load(
            detail.Avatar, Group(),
            [avatar](std::shared_ptr<Texture2D> texture, bool) {
                if (avatar && texture) avatar->texture = std::move(texture);
            },
            nullptr, true, true, false);
    }
    planNameText->text = detail.Name;
    userNameText->text = detail.Author;
    usageCountText->text = detail.UsedTimes;
    likeCountText->text = detail.Likes;
    // Like reads this flag to choose between liking and cancelling, so it must change together
    // with the colour.
    liked = detail.Liked;
    likeCountImage->color = liked ? kLikedColor : kNotLikedColor;
}

void RecommendView::Like() {
    if (!currentPlanItem) return;
    const Ref<RecommendView> view(this);
    if (liked) {
        // The flag and the colour change only on an OK answer, so a failed request leaves both as
        // they were.
        APIHelper::CancelLikePlan(currentPlanItem->Id, [view](const auto&, HTTPStatus status) {
            if (!view || status != HTTPStatus::OK) return;
            view->likeCountImage->color = kNotLikedColor;
            view->liked = false;
        });
        return;
    }
    // Without a current plan the car id is sent as 0.
    const int carId = PlanHelper::Info ? PlanHelper::Info->CarId : 0;
    APIHelper::LikePlan(currentPlanItem->Id, carId, [view](const auto&, HTTPStatus status) {
        if (!view || status != HTTPStatus::OK) return;
        view->likeCountImage->color = kLikedColor;
        view->liked = true;
    });
}
