// The standard home screen: the app's main menu. Once the web configuration is synced it offers to
// reopen an unsaved customisation from the recovery snapshot.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>

#include "engine/Localization.h"
#include "engine/Routine.h"
#include "engine/UI/Text.h"
#include "UIExtensions/ViewBehaviour.h"

class HomeView : public ViewBehaviour {
public:
    ENGINE_COMPONENT(HomeView)

    engine::LocalizedString vehicleBrandsLocalized{"CS/HomeView/选车"};
    engine::LocalizedString garageLocalized{"CS/HomeView/车库"};
    engine::LocalizedString rankingLocalized{"CS/HomeView/关注车型排行"};
    engine::LocalizedString archiveRecoveryLocalized{"CS/HomeView/存档恢复"};
    engine::LocalizedString archiveRecoveryTipsLocalized{"CS/HomeView/改装方案意外关闭是否打开自动存档的方案"};
    engine::LocalizedString openArchiveLocalized{"CS/HomeView/打开存档"};
    engine::LocalizedString cancelLocalized{"CS/HomeView/取消"};

    std::string currentLanguage;
    // Each button's label with the term it shows; none until the first button is set up.
    std::optional<std::map<engine::Text*, engine::LocalizedString>> allLocalized;

    // Sets up the button "Menu/" + name: its label shows the term and a tap runs click. A button
    // already set up keeps its one click action.
    void InitBtn(const std::string& name, const engine::LocalizedString& term, std::function<void()> click);
    void UpdateLocalized();
    void SnapshotRecovery();

protected:
    void Start() override;
    void OnEnable() override;

private:
    engine::Routine StartSequence();
};
