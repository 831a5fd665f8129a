// Voting for an unpublished car model, over the vehicles view: the ordinary voting page, or the owner
// voting page for a user certified as an owner of that model, and a status page that shows the
// vote's outcome for a moment. Signed out, the login screen comes first. The model object is a
// Models::CarStyle; the screen closes itself.
#pragma once

#include "engine/Event.h"
#include "engine/Localization.h"
#include "engine/UI/Button.h"
#include "engine/UI/CanvasGroup.h"
#include "engine/UI/Text.h"
#include "UIExtensions/ViewBehaviour.h"
#include "Web/Models/CarStyle.h"

class VotingView : public ViewBehaviour {
public:
    ENGINE_COMPONENT(VotingView)

    engine::LocalizedString loginTipsLocalized{"CS/VotingView/投票前请先注册登录"};
    engine::LocalizedString ordinaryVote_TitleLocalized{"CS/VotingView/投票"};
    engine::LocalizedString ordinaryVote_BtnLocalized{"CS/VotingView/普通投票"};
    engine::LocalizedString votedToday_BtnLocalized{"CS/VotingView/今天已投票"};
    engine::LocalizedString carOwnerVote_TitleLocalized{"CS/VotingView/车主投票"};
    engine::LocalizedString successfulVoteLocalized{"CS/VotingView/投票成功"};
    engine::LocalizedString voteFailedLocalized{"CS/VotingView/投票失败"};

    // Raised after the screen was closed with a page's "Close" button.
    engine::Action<> CloseManually;
    Models::CarStyle carStyle;

    void PassValue(const ViewModel& model) override;

private:
    void UpdatePage();
    void SwitchPage(engine::CanvasGroup* target);
    // The voting page of that name, wired the first time: its title (at that path) shows the term.
    engine::CanvasGroup* VotingPage(engine::Ref<engine::CanvasGroup>& page, const char* name, const char* title,
                                    const engine::LocalizedString& term);
    // The status page, wired the first time.
    engine::CanvasGroup* StatusPage();
    void WireCommon(engine::Transform* page);
    void Vote(engine::CanvasGroup* page);
    void ShowStatus(engine::CanvasGroup* page, bool success, const std::string& tips);

    engine::Ref<engine::CanvasGroup> ordinaryVotingPageCanvasGroup, carOwnerVotingPageCanvasGroup,
        votingStatusTipsPageCanvasGroup, lastCanvasGroup;
    engine::Ref<engine::CanvasGroup> votingStatusTipsPageSuccessCanvasGroup, votingStatusTipsPageFailureCanvasGroup;
    engine::Ref<engine::Text> failureText;
};
