/*
 * Chooses what the voting screen shows and carries a vote from button to result. Entry goes
 * through a login check: signed out, the screen hides behind the login view and runs the same
 * check again on success. Signed in, it fades to one of two voting pages, which are wired on first
 * use and then reused. A vote's reply fades in the status page, which after a moment fades back to
 * the page the vote came from. SwitchPage remembers the current page, so page changes have to go
 * through it.
 */
#include "Views/Garage/VotingView.h"

#include "engine/Tween.h"
#include "engine/UI/Image.h"
#include "Helper/GarageHelper.h"
#include "Helper/UserHelper.h"
#include "UIExtensions/UIManager.h"
#include "Views/Login/LoginView.h"
#include "Web/Helper/APIHelper.h"

using namespace engine;

ENGINE_REGISTER_COMPONENT(VotingView)

namespace {
constexpr float kFadeSeconds = 0.2f;
constexpr float kStatusSeconds = 1;
constexpr float kDisabledAlpha = 0.4f;
// Compared with the reply's tips for an exact match; any other failure text shows the general
// failure message.
constexpr const char* kVotedTodayTips = "今天已投票！";

void SetLive(CanvasGroup* page, bool live) { page->interactable = page->blocksRaycasts = live; }
}  // namespace

void VotingView::PassValue(const ViewModel& model) {
    // The pointer form of any_cast gives null for another type instead of throwing, in which case
    // carStyle keeps its value.
    if (const auto* style = std::any_cast<Models::CarStyle>(&model)) carStyle = *style;
    UpdatePage();
}

void VotingView::UpdatePage() {
    if (UserHelper::OpenId.empty()) {
        auto* login = UIManager::AddToCurrentView<LoginView>(loginTipsLocalized.Text());
        if (!login) return;
        const Ref<VotingView> self = this;
        // The login view's callbacks hold a Ref and test it, since this screen may be gone by the
        // time they run.
        login->Success = [self] {
            if (self) self->UpdatePage();
        };
        login->CloseManually = [self] {
            if (self) self->Close();
        };
        // Hidden only once the login view exists; UpdatePage activates the screen again after a
        // successful login.
        GetSceneObject()->SetActive(false);
        return;
    }
    GetSceneObject()->SetActive(true);
    SwitchPage(
        GarageHelper::CheckCertifiedCarByID(carStyle.Id)
            ? VotingPage(carOwnerVotingPageCanvasGroup, "CarOwnerVotingPage", "Title/Text", carOwnerVote_TitleLocalized)
            : VotingPage(ordinaryVotingPageCanvasGroup, "OrdinaryVotingPage", "Title", ordinaryVote_TitleLocalized));
}

void VotingView::SwitchPage(CanvasGroup* target) {
    if (lastCanvasGroup) {
        // The outgoing page stops taking input at once, while the incoming one starts only when
        // its fade ends, so a tap during the change hits neither.
        SetLive(lastCanvasGroup.Get(), false);
        Tweens::Fade(lastCanvasGroup.Get(), 0, kFadeSeconds);
    }
    const Ref<CanvasGroup> page = target;
    Tweens::Fade(target, 1, kFadeSeconds).OnComplete([page] {
        if (page) SetLive(page.Get(), true);
    });
    lastCanvasGroup = target;
}

void VotingView::WireCommon(Transform* page) {
    page->Find<Button>("Close")->onClick.Subscribe([this] {
        // The action is copied before closing because Close may end this object's life, after
        // which the member could not be read.
        const Action<> closed = CloseManually;
        Close();
        if (closed) closed();
    });
    page->Find<Text>("Buttons/OrdinaryVoting/Text")->text = ordinaryVote_BtnLocalized.Text();
    // The button remembers its own page, so the result returns to the page that was voted from.
    const Ref<CanvasGroup> group = page->Get<CanvasGroup>();
    page->Find<Button>("Buttons/OrdinaryVoting")->onClick.Subscribe([this, group] { Vote(group.Get()); });
    const auto& overview = GarageHelper::GarageOverview();
    page->Find<Text>("Tips")->text = overview ? overview->VotingRules.Rules : std::string();
}

CanvasGroup* VotingView::VotingPage(Ref<CanvasGroup>& page, const char* name, const char* title,
                                    const LocalizedString& term) {
    // The reference doubles as the wired flag; wiring again would add second click actions, and
    // one tap would send two votes.
    if (page) return page.Get();
    Transform* root = GetTransform()->Find<Transform>(name);
    page = root->Get<CanvasGroup>();
    WireCommon(root);
    root->Find<Text>(title)->text = term.Text();
    return page.Get();
}

CanvasGroup* VotingView::StatusPage() {
    if (votingStatusTipsPageCanvasGroup) return votingStatusTipsPageCanvasGroup.Get();
    Transform* page = GetTransform()->Find<Transform>("VotingStatusTipsPage");
    votingStatusTipsPageCanvasGroup = page->Get<CanvasGroup>();
    votingStatusTipsPageSuccessCanvasGroup = page->Find<CanvasGroup>("Success");
    votingStatusTipsPageFailureCanvasGroup = page->Find<CanvasGroup>("Failure");
    page->Find<Text>("Success/Text")->text = successfulVoteLocalized.Text();
    failureText = page->Find<Text>("Failure/Text");
    failureText->text = voteFailedLocalized.Text();
    return votingStatusTipsPageCanvasGroup.Get();
}

void VotingView::Vote(CanvasGroup* page) {
    const Ref<VotingView> self = this;
    const Ref<CanvasGroup> votedFrom = page;
    // The reply comes later, so both the screen and the page are held by Ref and the result is
    // dropped if either is gone.
    APIHelper::VoteCarStyle(
        carStyle.Id, [self, votedFrom](std::optional<Models::Empty>, HTTPStatus status, const std::string& tips) {
            if (self && votedFrom) self->ShowStatus(votedFrom.Get(), status == HTTPStatus::OK, tips);
        });
}

void VotingView::ShowStatus(CanvasGroup* page, bool success, const std::string& tips) {
    CanvasGroup* status = StatusPage();
    // StatusPage must have run before the failure text and the two halves are used, as it is what
    // finds them.
    SwitchPage(status);
    if (!success)
        failureText->text = tips == kVotedTodayTips ? votedToday_BtnLocalized.Text() : voteFailedLocalized.Text();
    const Ref<CanvasGroup> half =
        success ? votingStatusTipsPageSuccessCanvasGroup : votingStatusTipsPageFailureCanvasGroup;
    const Ref<CanvasGroup> votedFrom = page, statusPage = status;
    const Ref<VotingView> self = this;
    Tweens::Fade(half.Get(), 1, kFadeSeconds);
    // The delay covers the 0.2 second fade in plus 1 second of full display, so fading out starts
    // after 1.2 seconds and the voting page is brought back at about 1.4.
    Tweens::Fade(status, 0, kFadeSeconds)
        .SetDelay(kStatusSeconds + kFadeSeconds)
        .OnComplete([self, votedFrom, half, success] {
            if (!self || !votedFrom) return;
            self->SwitchPage(votedFrom.Get());
            // Cleared for the next vote; otherwise a success after a failure would show both
            // halves.
            half->alpha = 0;
            // After a failure the button stays usable for another try; after a success it is
            // disabled, dimmed and relabelled on this page.
            if (!success) return;
            Transform* vote = votedFrom->GetTransform()->Find<Transform>("Buttons/OrdinaryVoting");
            vote->Get<Button>()->interactable = false;
            vote->Get<Image>()->color.a = kDisabledAlpha;
            vote->Find<Text>("Text")->text = self->votedToday_BtnLocalized.Text();
        });
}
