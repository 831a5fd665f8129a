#include "Views/Startup/UpgradeUpdateView.h"

#include "engine/Transform.h"
#include "engine/UI/Button.h"
#include "engine/UI/Text.h"
#include "Helper/ConfigHelper.h"
#include "Helper/UpgradeUpdateHelper.h"
#include "UIExtensions/UIManager.h"
#include "Views/Startup/ProtocolView.h"

using namespace engine;

ENGINE_REGISTER_COMPONENT(UpgradeUpdateView)

namespace {
// The rule's text with every "#Newline" as a line break.
std::string ContentLines(std::string_view text) {
    constexpr std::string_view marker = "#Newline";
    std::string lines;
    for (size_t at = text.find(marker); at != std::string_view::npos; at = text.find(marker)) {
        lines.append(text.substr(0, at)).push_back('\n');
        text.remove_prefix(at + marker.size());
    }
    return lines.append(text);
}
}  // namespace

void UpgradeUpdateView::Start() {
    const UpgradeUpdateConfig& rule = UpgradeUpdateHelper::Config;
    GetTransform()->Find<Text>("BG/Content")->text = ContentLines(rule.Content);
    GetTransform()->Find<Button>("BG/Update")->onClick.Subscribe([] { UpgradeUpdateHelper::UpgradeUpdate(); });
    if (rule.ForceUpgrade) return;

    Transform* notUpdate = GetTransform()->Find<Transform>("BG/NotUpdate");
    notUpdate->GetSceneObject()->SetActive(true);
    notUpdate->Get<Button>()->onClick.Subscribe([this] {
        const std::string accepted = ConfigHelper::Protocol();
        if (accepted.empty() || accepted != ConfigHelper::Version())
            UIManager::Show<ProtocolView>();
        else if (startupLogoView)
            startupLogoView();
        UIManager::Remove(this);
    });
}
