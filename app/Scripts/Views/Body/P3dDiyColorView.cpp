/*
 * Frames the free-hand paint screen around its tool page: it fills in the localised labels, keeps
 * the part picker clear of the safe area's edges and slides the tab panel along with showing and
 * hiding. While enabled it passes the picked part's id on to ColorHelper::PartialId. Awake looks
 * up the picker that Start and Layout then position, one coordinate each.
 */
#include "Views/Body/P3dDiyColorView.h"

#include "Helper/ColorHelper.h"
#include "UIExtensions/UIManager.h"
#include "Views/Customize/TabControl.h"
#include "Web/Helper/EventHelper.h"
#include "engine/Localization.h"
#include "engine/SceneObject.h"
#include "engine/UI/Text.h"

using namespace engine;

ENGINE_REGISTER_COMPONENT(P3dDiyColorView)

namespace {
// The part picker's place above the safe area's left and bottom edges.
constexpr float kPartialX = 10, kPartialY = 500;

const LocalizedString kReturn{"CS/P3dDiyColorView/涂鸦"};
const LocalizedString kInfoTips{"CS/P3dDiyColorView/涂鸦功能为体验功能仅支持本地保存如清空缓存成果也将一并清除"};

// The tool labels below the tool page, each with its term.
const struct {
    const char* path;
    LocalizedString term;
} kLabels[] = {
    {"Contents/Custom/BrushTool/Viewport/Content/Pencil", {"CS/P3dDiyColorView/铅笔"}},
    {"Contents/Custom/BrushTool/Viewport/Content/Film", {"CS/P3dDiyColorView/贴膜"}},
    {"Contents/Custom/BrushTool/Viewport/Content/Spray", {"CS/P3dDiyColorView/喷漆"}},
    {"Contents/Custom/BrushTool/Viewport/Content/Fill", {"CS/P3dDiyColorView/填充"}},
    {"Contents/Custom/BrushTool/Viewport/Content/Eraser", {"CS/P3dDiyColorView/橡皮檫"}},
    {"Contents/Custom/OtherTool/Undo/Text", {"CS/P3dDiyColorView/撤销"}},
    {"Contents/Custom/OtherTool/Redo/Text", {"CS/P3dDiyColorView/恢复"}},
    {"Contents/Custom/OtherTool/ClearAll/Text", {"CS/P3dDiyColorView/清空"}},
    {"Contents/Custom/OtherTool/Rotate/Label", {"CS/P3dDiyColorView/旋转"}},
    {"Contents/Custom/OtherTool/Size/Handle Slide Area/Text", {"CS/P3dDiyColorView/画笔大小"}},
};

// Accepts a null transform or an object without a Text, so a label absent from the template is
// skipped.
void SetText(Transform* at, const LocalizedString& term) {
    if (auto* text = at ? at->GetSceneObject()->Get<Text>() : nullptr) text->text = term.Text();
}
}  // namespace

void P3dDiyColorView::SerializeFields(FieldVisitor& v) { v("returnBtn", returnBtn); }

void P3dDiyColorView::Awake() {
    partial = GetTransform()->Find<RectTransform>("Partial", Lookup::Optional);
    for (const auto& label : kLabels) SetText(GetTransform()->Find(label.path), label.term);
}

void P3dDiyColorView::Start() {
    // Only the height is set here; Layout owns x. A bottom padding of 34 gives y 534.
    if (partial)
        partial->SetAnchoredPosition(
            {partial->AnchoredPosition().x, static_cast<float>(UIManager::Padding().bottom) + kPartialY});
    if (!returnBtn) return;
    SetText(returnBtn->GetTransform()->Find("Text"), kReturn);
    returnBtn->onClick.Subscribe([this] { Return(); });
}

void P3dDiyColorView::Layout(bool) {
    if (partial)
        partial->SetAnchoredPosition(
            {static_cast<float>(UIManager::Padding().left) + kPartialX, partial->AnchoredPosition().y});
}

// The view itself is shown first, then its tabs slide in; Hide runs the other way round.
void P3dDiyColorView::Show() {
    ViewBehaviour::Show();
    if (auto* tabs = Get<TabControl>()) tabs->HideOrShow(true, {});
}

void P3dDiyColorView::Hide() {
    auto* tabs = Get<TabControl>();
    // Without a tab panel there is no slide to wait for, so the view is hidden at once.
    if (!tabs) return ViewBehaviour::Hide();
    // The view stays shown until the slide out has finished. It may be destroyed in the meantime,
    // hence the Ref.
    tabs->HideOrShow(false, [view = Ref<P3dDiyColorView>(this)] {
        // The qualified call goes straight to the base; a plain Hide() would enter this override
        // again and start another slide.
        if (view) view->ViewBehaviour::Hide();
    });
}

void P3dDiyColorView::OnEnable() {
    partialsChanged_ = ColorHelper::OnPartialsChanged.Subscribe([this](std::string id) { PartialsChanged(id); });
    EventHelper::InfoTipsHandle(kInfoTips.Text());
}

// Assigning an empty subscription ends the old one, so picks made while the screen is inactive do
// not reach PartialId.
void P3dDiyColorView::OnDisable() { partialsChanged_ = {}; }

// The id survives disabling and is cleared only with the screen itself, so a screen shown again
// still finds the last picked part.
void P3dDiyColorView::OnDestroy() { ColorHelper::PartialId.clear(); }

void P3dDiyColorView::PartialsChanged(const std::string& partialId) { ColorHelper::PartialId = partialId; }
