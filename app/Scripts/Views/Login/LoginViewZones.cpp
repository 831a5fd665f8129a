// The calling-code list of the code pages' phone fields: each page keeps its own choice, which its
// next code request sends as the zone.
#include "engine/SceneObject.h"
#include "engine/Transform.h"
#include "engine/Tween.h"
#include "Helper/ConfigHelper.h"
#include "Utility/UIUtility.h"
#include "Views/Login/LoginTexts.h"
#include "Views/Login/LoginView.h"
#include "Views/Login/LoginViewCallBack.h"

using namespace engine;

namespace {
constexpr float kListFade = 0.1f;
constexpr float kCellSpacing = 8;  // above 0: the cells go downwards
}  // namespace

// The latch is set before the loop, so a second call adds no duplicates. Countries without a zone
// are left out, so a cell's index counts only the kept ones and isn't the country's position in
// the configuration.
void LoginView::GetZoneDatas() {
    if (zonesBuilt) return;
    zonesBuilt = true;
    for (Country& country : ConfigHelper::Countries())
        if (!country.zone.empty()) zonesData.push_back(std::move(country));
}

void LoginView::SetZoneCodeLayout(Field& field) {
    Transform* zone = field.input->GetTransform()->Find<Transform>("ZoneCode");
    if (!zone) return;
    GetZoneDatas();
    CanvasGroup* list = zone->Find<CanvasGroup>("Codes");
    if (IsCodePage(currentPage)) {
        Page& page = PageOf(currentPage);
        page.zoneLabel = zone->Find<Text>("Label");
        page.zoneLabel->text = "+86";
        page.zoneList = list;
    }
    list->GetTransform()->Find<Text>("Title")->text = login_texts::zoneSelectTitle.Text();
    Transform* cells = list->GetTransform()->Find<Transform>("ScrollRect");
    // Backwards, because each destroyed cell shifts the later children down; the indexes still to
    // visit stay valid.
    for (int i = cells->ChildCount() - 1; i >= 0; --i)
        if (SceneObject* cell = cells->GetChild(i)->GetSceneObject(); cell->Name() != "Template")
            Object::DestroyNow(cell);
    UIUtility::InstantiateListTemplate(
        zonesData, cells->Find<SceneObject>("Template"), true, kCellSpacing, true,
        [](int index, SceneObject* cell) { cell->Get<LoginViewCallBack>()->ScrollCellIndex(index); });
    zone->GetSceneObject()->Get<Button>()->onClick.Subscribe(
        [list = Ref<CanvasGroup>(list)] { SwitchDropdownForZoneCode(list); });
}

void LoginView::SwitchDropdownForZoneCode(CanvasGroup* list) {
    Tweens::Kill(list);
    // Any alpha above 0 counts as open, so a tap halfway through the opening fade closes the list
    // again. Input goes off before the fade out but comes on only after the fade in, so a
    // half-visible list takes no taps.
    if (list->alpha != 0) {
        list->interactable = list->blocksRaycasts = false;
        Tweens::Fade(list, 0, kListFade);
        return;
    }
    Tweens::Fade(list, 1, kListFade).OnComplete([group = Ref<CanvasGroup>(list)] {
        if (group) group->interactable = group->blocksRaycasts = true;
    });
}

void LoginView::ZoneCallBack(int index) {
    if (!IsCodePage(currentPage) || index < 0 || static_cast<size_t>(index) >= zonesData.size()) return;
    Page& page = PageOf(currentPage);
    page.zoneIndex = index;
    // Zones are kept without the plus sign: "44" is shown as "+44".
    page.zoneLabel->text = "+" + zonesData[static_cast<size_t>(index)].zone;
    // The tapped cell belongs to an open list, so the switch closes it here.
    SwitchDropdownForZoneCode(page.zoneList);
}
