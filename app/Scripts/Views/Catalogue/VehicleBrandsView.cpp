/*
 * Runs three tabbed grids: all brands, popular models and latest models. Awake finds each tab's
 * nodes, Start loads the brands and sizes every cell template, and SwitchTo fetches a model tab's
 * data on its first visit. Cells get only an index, with Brand and Model giving bounds-checked
 * access to the entries. The switching flag admits one tab change at a time, and started holds
 * back OnEnable until Start has run to its end.
 */
#include "Views/Catalogue/VehicleBrandsView.h"

#include "engine/Tween.h"
#include "engine/UI/Button.h"
#include "Helper/ConfigHelper.h"
#include "Helper/GarageHelper.h"
#include "Helper/WebTextureHelper.h"
#include "UIExtensions/UIManager.h"
#include "Utility/UIUtility.h"
#include "Views/Catalogue/VehicleBrandsViewCallBack.h"
#include "Web/Helper/EventHelper.h"

using namespace engine;

ENGINE_REGISTER_COMPONENT(VehicleBrandsView)

namespace {
// The order fixes the tab indices used throughout: 0 brands, 1 popular, 2 latest.
constexpr const char* kPages[] = {"AllBrands", "PopularModels", "LatestOnline"};
constexpr int kColumns = 4;
constexpr float kSpacing = 48;
constexpr float kPadding = 96;
constexpr float kSwitchSeconds = 0.2f;
constexpr int kCurrentFontSize = 85;
constexpr int kOtherFontSize = 60;
}  // namespace

// A canvas of 2000 with no offset, four columns, spacing 48 and padding 96 a side leaves 2000 -
// 144 - 192 = 1664, so 416 a cell. A 200 by 100 template then gives a height of 208. The
// template's width must not be zero.
Vector2 VehicleBrandsView::CellSize(float canvasWidth, float offsetX, float spacing, int columns, float paddingLeft,
                                    float paddingRight, Vector2 templateCell) {
    const float width =
        (canvasWidth - offsetX - spacing * static_cast<float>(columns - 1) - paddingLeft - paddingRight) /
        static_cast<float>(columns);
    return {width, width * (templateCell.y / templateCell.x)};
}

Vector2 VehicleBrandsView::CellSizeOf(int itemType) const {
    const auto* cell = tabs[itemType].grid->Find<RectTransform>("Template");
    return cell->SizeDelta();
}

// The pointer leads into allBrandsData and holds only while that list is unchanged; an index out
// of range gives null.
const Models::CarBrand* VehicleBrandsView::Brand(int index) const {
    return index >= 0 && index < static_cast<int>(allBrandsData.size()) ? &allBrandsData[static_cast<size_t>(index)]
                                                                        : nullptr;
}

const Models::CarItem* VehicleBrandsView::Model(int itemType, int index) const {
    // Every type but 1 reads the latest models. The result is null until that tab's data has been
    // fetched.
    const auto& data = itemType == 1 ? popularModelsData : latestOnlineData;
    return data && index >= 0 && index < static_cast<int>(data->size()) ? &(*data)[static_cast<size_t>(index)]
                                                                        : nullptr;
}

void VehicleBrandsView::Awake() {
    topMenuHeight = GetTransform()->Find<RectTransform>("TopMenu")->GetRect().height;
    for (int i = 0; i < 3; ++i) {
        const std::string page = std::string("Content/") + kPages[i];
        tabs[i].page = GetTransform()->Find<CanvasGroup>(page);
        tabs[i].grid = GetTransform()->Find<RectTransform>(page + "/Content");
        tabs[i].label = GetTransform()->Find<Text>(std::string("TopMenu/LeftJustify/") + kPages[i] + "/Text");
    }
}

void VehicleBrandsView::Start() {
    GetTransform()->Find<Button>("TopMenu/LeftJustify/Return")->onClick.Subscribe([this] { Return(); });
    tabs[0].page->alpha = 1;
    tabs[0].page->interactable = tabs[0].page->blocksRaycasts = true;
    tabs[0].label->text = allBrandsLocalized.Text();
    tabs[0].label->color = m_FFFFFF;
    tabs[0].label->fontSize = kCurrentFontSize;
    allBrandsData = ConfigHelper::GetFilterCars();
    // Without brands the screen shows a tip and closes. The tab buttons stay unwired and started
    // stays false.
    if (allBrandsData.empty()) {
        EventHelper::InfoTipsHandle(getDataFailedLocalized.Text());
        Return();
        return;
    }
    const float canvasWidth = UIManager::Root()->GetRect().width;
    // All three templates are sized before the first Fill, so the tabs filled later also copy a
    // template of the right size.
    for (Tab& tab : tabs) {
        auto* cell = tab.grid->Find<RectTransform>("Template");
        cell->SetSizeDelta(CellSize(canvasWidth, static_cast<float>(UIManager::OffsetX()), kSpacing, kColumns, kPadding,
                                    kPadding, cell->SizeDelta()));
    }
    Fill(tabs[0], static_cast<int>(allBrandsData.size()));
    tabs[1].label->text = popularModelsLocalized.Text();
    tabs[2].label->text = latestOnlineLocalized.Text();
    for (int i = 1; i < 3; ++i) tabs[i].label->color = m_CECECE;
    for (int i = 0; i < 3; ++i)
        tabs[i].label->GetTransform()->Parent()->Get<Button>()->onClick.Subscribe([this, i] { SwitchTo(i); });
    started = true;
}

void VehicleBrandsView::Fill(Tab& tab, int count) {
    SceneObject* cellTemplate = tab.grid->Find<SceneObject>("Template");
    // The vector only carries the number of cells; its zeros are not used.
    UIUtility::InstantiateListTemplate(
        std::vector<int>(static_cast<size_t>(count)), cellTemplate, kSpacing, true, kColumns,
        [](int index, SceneObject* cell) { cell->Get<VehicleBrandsViewCallBack>()->ScrollCellIndex(index); });
}

void VehicleBrandsView::SwitchTabs(Text* fromLabel, CanvasGroup* fromPage, Text* toLabel, CanvasGroup* toPage,
                                   std::function<void()> done) {
    // The tweens hold Refs and test them, as a label or page may be destroyed while they run.
    const Ref<Text> from = fromLabel, to = toLabel;
    Tweens::To(from->fontSize, kOtherFontSize, kSwitchSeconds, [from](int size) {
        if (from) from->fontSize = size;
    }).OnComplete([from, done = std::move(done)] {
        if (from) from->color = m_CECECE;
        done();
    });
    to->color = m_FFFFFF;
    Tweens::To(to->fontSize, kCurrentFontSize, kSwitchSeconds, [to](int size) {
        if (to) to->fontSize = size;
    });
    const Ref<CanvasGroup> oldPage = fromPage, newPage = toPage;
    Tweens::Fade(fromPage, 0, kSwitchSeconds).OnComplete([oldPage] {
        // The old page gives up input only once it is fully faded, as the new one takes it only
        // once fully shown.
        if (oldPage) oldPage->interactable = oldPage->blocksRaycasts = false;
    });
    Tweens::Fade(toPage, 1, kSwitchSeconds).OnComplete([newPage] {
        if (newPage) newPage->interactable = newPage->blocksRaycasts = true;
    });
}

void VehicleBrandsView::SwitchTo(int tabIndex) {
    // current changes only when the animation ends, so without the flag a second tap would start
    // from the wrong tab.
    if (tabIndex == current || switching) return;
    switching = true;
    Tab& from = tabs[current];
    Tab& to = tabs[tabIndex];
    SwitchTabs(from.label.Get(), from.page.Get(), to.label.Get(), to.page.Get(), [this, tabIndex] {
        current = tabIndex;
        switching = false;
    });
    auto& data = tabIndex == 1 ? popularModelsData : latestOnlineData;
    // The brands were filled in Start. For the others an empty result also counts as loaded, so it
    // is not fetched again.
    if (tabIndex == 0 || data) return;
    const auto& overview = GarageHelper::GarageOverview();
    // Without a garage overview the id list is empty.
    data = ConfigHelper::GetCarByIds(overview ? (tabIndex == 1 ? overview->Popular : overview->Latest)
                                              : std::vector<int>{});
    Fill(to, static_cast<int>(data->size()));
}

void VehicleBrandsView::OnEnable() {
    if (!started) return;
    // Leaving the screen destroys the texture group named after this object, so each cell's refill
    // runs again on return.
    for (const auto& refill : RestoreLoopVerticalScrollItemCache) refill();
}

void VehicleBrandsView::OnDisable() { WebTextureHelper::DestroyByGroup(GetSceneObject()->Name()); }

void VehicleBrandsView::Layout(bool) {
    const RectOffset& padding = UIManager::Padding();
    auto* left = GetTransform()->Find<RectTransform>("TopMenu/LeftJustify");
    left->SetOffsetMin({static_cast<float>(padding.left), left->OffsetMin().y});
    auto* content = GetTransform()->Find<RectTransform>("Content");
    content->SetOffsetMin({static_cast<float>(padding.left), static_cast<float>(padding.bottom)});
    // Negative offsets pull the right and top edges inwards; the top makes room for the menu
    // height measured in Awake.
    content->SetOffsetMax({-static_cast<float>(padding.right), -topMenuHeight});
}
