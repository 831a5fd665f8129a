/*
 * Fills two car grids behind one tab bar. A startup coroutine waits for a user id and for the plan
 * state before it loads the first list and wires the tab and edit buttons; the second list is
 * loaded when its tab is first opened. Cells hold just an index and read their entry through Item,
 * and each registers a refill. OnDisable gives up the pictures grouped under this screen's object
 * name, and OnEnable runs the refills to load them again.
 */
#include "Views/Garage/GarageView.h"

#include <charconv>

#include "engine/Tween.h"
#include "engine/UI/Button.h"
#include "Helper/GarageHelper.h"
#include "Helper/PlanHelper.h"
#include "Helper/UserHelper.h"
#include "Helper/WebTextureHelper.h"
#include "UIExtensions/UIManager.h"
#include "Utility/UIUtility.h"
#include "Views/Catalogue/VehicleBrandsView.h"
#include "Views/Common/MessageBoxView.h"
#include "Views/Garage/GarageViewCallBack.h"
#include "Views/Login/LoginView.h"
#include "Web/Helper/APIHelper.h"

using namespace engine;

ENGINE_REGISTER_COMPONENT(GarageView)

namespace {
// Order matters here and in kGrids: position 0 and 1 must match the ItemType values, since a cast
// ItemType indexes tabs.
constexpr const char* kPages[] = {"Garage", "Subscription"};
constexpr const char* kGrids[] = {"Content/Garage/Content", "Content/Subscription/ScrollRect/Content"};
constexpr int kColumns = 4;
constexpr float kSpacing = 48;
constexpr float kPadding = 96;
constexpr int kCurrentFontSize = 85;
}  // namespace

void GarageView::Awake() {
    // Layout keeps this height free above the content.
    topMenuHeight = GetTransform()->Find<RectTransform>("TopMenu")->GetRect().height;
    for (int i = 0; i < 2; ++i) {
        tabs[i].page = GetTransform()->Find<CanvasGroup>(std::string("Content/") + kPages[i]);
        tabs[i].grid = GetTransform()->Find<RectTransform>(kGrids[i]);
        tabs[i].label = GetTransform()->Find<Text>(std::string("TopMenu/LeftJustify/") + kPages[i] + "/Text");
    }
}

// Returns null for an index outside the list, including the -1 a cell holds before its first fill.
// The pointer goes into the vector, so it is good only until that list is next changed.
const Models::CarItem* GarageView::Item(ItemType type, int index) const {
    const auto& data = type == ItemType::Garage ? garageData : subscriptionData;
    return index >= 0 && index < static_cast<int>(data.size()) ? &data[static_cast<size_t>(index)] : nullptr;
}

void GarageView::Start() { StartCoroutine(StartUp()); }

// Signing in fetches the plans again, while closing the dialog by hand leaves the garage too. The
// callback holds a Ref and tests it because the garage may be gone by then.
void GarageView::LoginCheck() {
    auto* login = UIManager::AddToCurrentView<LoginView>();
    if (!login) return;
    login->Success = [] { PlanHelper::GetPlans(nullptr); };
    login->CloseManually = [self = Ref<GarageView>(this)] {
        if (self) self->Return();
    };
}

// Spread over frames: tabs and edit button get their handlers last, so a tap during the wait
// cannot reach lists that are not loaded.
Routine GarageView::StartUp() {
    Tab& garage = tabs[0];
    garage.page->alpha = 1;
    garage.page->interactable = garage.page->blocksRaycasts = true;
    garage.label->text = garageLocalized.Text();
    garage.label->color = VehicleBrandsView::m_FFFFFF;
    garage.label->fontSize = kCurrentFontSize;
    tabs[1].label->text = subscriptionLocalized.Text();
    tabs[1].label->color = VehicleBrandsView::m_CECECE;
    // The loop below polls the id each frame, so nothing after it runs until a user id exists.
    if (UserHelper::OpenId.empty()) LoginCheck();
    while (UserHelper::OpenId.empty()) co_await NextFrame{};
    // An UnAuth answer brings the login dialog back even though a user id is present.
    PlanHelper::GetPlans([self = Ref<GarageView>(this)](HTTPStatus status) {
        if (self && status == HTTPStatus::UnAuth) self->LoginCheck();
    });
    GetTransform()->Find<Button>("TopMenu/LeftJustify/Return")->onClick.Subscribe([this] { Return(); });
    while (PlanHelper::PlansReady) co_await NextFrame{};
    garageData = GarageHelper::GetOwnedCarItems();
    // An entry without a Style is what a cell draws as the add tile, so this blank item puts that
    // tile last.
    garageData.emplace_back();
    Fill(ItemType::Garage);
    // The button sits on the label's parent; i is captured by value, as it becomes the ItemType of
    // the tab.
    for (int i = 0; i < 2; ++i)
        tabs[i].label->GetTransform()->Parent()->Get<Button>()->onClick.Subscribe(
            [this, i] { SwitchTo(static_cast<ItemType>(i)); });
    subscriptionEditorText = GetTransform()->Find<Text>("Content/Subscription/ExclusiveOptions/ItemEditor/Text");
    subscriptionEditorText->text = editorLocalized.Text();
    subscriptionEditorText->GetTransform()->Parent()->Get<Button>()->onClick.Subscribe([this] { SwitchEditor(); });
    // Until this is set, OnEnable returns without running refills.
    started = true;
}

// Called once per list. The template must be sized before it is cloned, because the copies take
// over its size.
void GarageView::Fill(ItemType type) {
    Tab& tab = tabs[static_cast<int>(type)];
    const auto& data = type == ItemType::Garage ? garageData : subscriptionData;
    auto* cell = tab.grid->Find<RectTransform>("Template");
    cell->SetSizeDelta(VehicleBrandsView::CellSize(UIManager::Root()->GetRect().width,
                                                   static_cast<float>(UIManager::OffsetX()), kSpacing, kColumns,
                                                   kPadding, kPadding, cell->SizeDelta()));
    UIUtility::InstantiateListTemplate(
        data, cell->GetSceneObject(), kSpacing, true, kColumns,
        [](int index, SceneObject* copy) { copy->Get<GarageViewCallBack>()->ScrollCellIndex(index); });
}

// Ignores a tap on the open tab or one made during a transition. current changes only when the
// transition reports its end, so until then it still names the tab being left.
void GarageView::SwitchTo(ItemType type) {
    const int to = static_cast<int>(type), from = static_cast<int>(current);
    if (type == current || switching) return;
    switching = true;
    VehicleBrandsView::SwitchTabs(tabs[from].label.Get(), tabs[from].page.Get(), tabs[to].label.Get(),
                                  tabs[to].page.Get(), [this, type] {
                                      current = type;
                                      switching = false;
                                  });
    if (type != ItemType::Subscription || subscriptionFilled) return;
    // Set before filling, so later visits to the tab reuse the existing cells and do not clone
    // them again.
    subscriptionFilled = true;
    subscriptionData = GarageHelper::GetFollowingCarItems();
    Fill(ItemType::Subscription);
}

// The flag is true while the button offers editing. It starts true: the first press shows the
// "complete" label, raises the event with true and stores false; the second press shows the "edit"
// label, raises false and stores true.
void GarageView::SwitchEditor() {
    const bool shown = isSubscriptionEditor;
    subscriptionEditorText->text = shown ? completeLocalized.Text() : editorLocalized.Text();
    OnSwitchSubscriptionItemDelBtn.Invoke(shown);
    isSubscriptionEditor = !shown;
}

void GarageView::SwitchSubscriptionSecondaryVerification(SceneObject* cell) {
    // A null cell keeps the earlier selection.
    if (cell) currentSelectSubscriptionItem = cell;
    MessageBoxView::Display(unsubscribePromptBoxTitleContent.Text(), unsubscribePromptBoxCancel.Text(), "",
                            unsubscribePromptBoxConfirm.Text(), nullptr, nullptr, [self = Ref<GarageView>(this)] {
                                if (!self || !self->currentSelectSubscriptionItem) return;
                                // A followed cell is named after its style id when filled, so a
                                // cell named "42" gives 42. A name that does not start with a
                                // number leaves id at 0.
                                const std::string& name = self->currentSelectSubscriptionItem->Name();
                                int id = 0;
                                std::from_chars(name.data(), name.data() + name.size(), id);
                                APIHelper::DoWaiting("请等待……", ProgressType::None);
                                APIHelper::UnFollowCarStyle(
                                    id, [self, id](std::optional<Models::Empty>, HTTPStatus status) {
                                        if (status != HTTPStatus::OK) return;
                                        // Done before the check on self, so the followed list is
                                        // updated even if the screen has closed meanwhile.
                                        GarageHelper::RemoveFollowingCar(id);
                                        if (!self || !self->currentSelectSubscriptionItem) return;
                                        // The cell is hidden and subscriptionData keeps its entry,
                                        // so the indexes held by the other cells still point to
                                        // the right cars.
                                        self->currentSelectSubscriptionItem->SetActive(false);
                                        self->currentSelectSubscriptionItem = nullptr;
                                    });
                            });
}

void GarageView::OnEnable() {
    if (!started) return;
    // Runs over a copy, so a refill that changes the member list cannot upset the loop.
    for (const auto& refill : std::vector(RestoreLoopVerticalScrollItemCache)) refill();
}

// Must be the same name the cells pass as cacheGroupName when they load pictures.
void GarageView::OnDisable() { WebTextureHelper::DestroyByGroup(GetSceneObject()->Name()); }

void GarageView::Layout(bool) {
    const RectOffset& padding = UIManager::Padding();
    auto* left = GetTransform()->Find<RectTransform>("TopMenu/LeftJustify");
    left->SetOffsetMin({static_cast<float>(padding.left), 0});
    auto* content = GetTransform()->Find<RectTransform>("Content");
    content->SetOffsetMin({static_cast<float>(padding.left), 0});
    // The upper right offset is negative to move inwards: a right padding of 40 and a menu of 120
    // give {-40, -120}.
    content->SetOffsetMax({-static_cast<float>(padding.right), -topMenuHeight});
}
