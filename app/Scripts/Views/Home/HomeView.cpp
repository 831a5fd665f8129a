/*
 * Sets up the main menu and, once the configuration is synced, offers the saved snapshot. The
 * set-up runs as a coroutine, so the buttons already work while it waits for the sync. Each label
 * is stored with its term, which lets the texts be rewritten when the screen is enabled under
 * another language.
 */
#include "Views/Home/HomeView.h"

#include "Common/SoundPlayer.h"
#include "engine/UI/Button.h"
#include "Helper/ConfigHelper.h"
#include "Helper/PlanHelper.h"
#include "UIExtensions/UIManager.h"
#include "Views/Catalogue/VehicleBrandsView.h"
#include "Views/Common/MessageBoxView.h"
#include "Views/Garage/GarageView.h"
#include "Views/Garage/RankingView.h"

using namespace engine;

ENGINE_REGISTER_COMPONENT(HomeView)

void HomeView::Start() { StartCoroutine(StartSequence()); }

Routine HomeView::StartSequence() {
    SoundPlayer::PlayOneShot("HomeView");
    InitBtn("VehicleBrands", vehicleBrandsLocalized, [] { UIManager::Show<VehicleBrandsView>(); });
    InitBtn("Garage", garageLocalized, [] { UIManager::Show<GarageView>(); });
    InitBtn("Ranking", rankingLocalized, [] { UIManager::Show<RankingView>(); });
    while (!ConfigHelper::ConfigSynced()) co_await NextFrame{};
    SnapshotRecovery();
}

void HomeView::InitBtn(const std::string& name, const LocalizedString& term, std::function<void()> click) {
    Transform* button = GetTransform()->Find<Transform>("Menu/" + name);
    Text* label = button->Find<Text>("Text");
    label->text = term.Text();
    // The language is recorded with the first button, as the baseline UpdateLocalized compares
    // against.
    if (!allLocalized) {
        allLocalized.emplace();
        currentLanguage = Localization::CurrentLanguage();
    }
    // Set-up that runs again (a start sequence, a second call) adds no second click action.
    if (!allLocalized->emplace(label, term).second) return;
    button->Get<Button>()->onClick.Subscribe(std::move(click));
}

void HomeView::UpdateLocalized() {
    // Before any button is set up there is no recorded language, so enabling the screen that early
    // does nothing.
    if (currentLanguage.empty() || !allLocalized || currentLanguage == Localization::CurrentLanguage()) return;
    for (auto& [label, term] : *allLocalized) label->text = term.Text();
    currentLanguage = Localization::CurrentLanguage();
}

void HomeView::OnEnable() { UpdateLocalized(); }

void HomeView::SnapshotRecovery() {
    std::optional<Configs::PlanSnapshot> snapshot = PlanHelper::ReadSnapshot();
    if (!snapshot || !snapshot->Info) return;
    // This lookup is why StartSequence waits for the sync. A snapshot whose car is not found is
    // kept, without a prompt.
    std::optional<Models::CarItem> item = ConfigHelper::GetCarById(snapshot->Info->CarId);
    if (!item) return;
    if (!PlanHelper::HoldsUnsavedWork(*snapshot)) return;
    MessageBoxView::DisplayWithContent(
        archiveRecoveryLocalized.Text(), archiveRecoveryTipsLocalized.Text(), openArchiveLocalized.Text(), "",
        cancelLocalized.Text(),
        [item = *item, snapshot = *snapshot]() mutable {
            // The lambda owns copies of the car and snapshot, as the locals are gone when the box
            // is answered; mutable lets it fill in the plan, configuration and target view before
            // loading.
            item.Plan = snapshot.Info;
            item.Config = snapshot.Config;
            item.TargetView = Models::CarLoadedTargetView::DIYCarView;
            UIManager::Show("CarLoadingView", item);
        },
        nullptr, [] { PlanHelper::DeleteSnapshot(); });
}
