// Every view template of the build shown offscreen at four window shapes: nothing a user operates
// lies off-screen or under something else, no text needs more room than its box or runs into
// another, touch targets keep their size and overlays hide the text behind them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "engine/Display.h"
#include "engine/Resources.h"
#include "engine/Template.h"
#include "engine/UI/Canvas.h"
#include "engine/UI/CanvasGroup.h"
#include "engine/UI/Image.h"
#include "engine/UI/RawImage.h"
#include "engine/UI/RectMask.h"
#include "engine/UI/ScrollRect.h"
#include "engine/UI/Selectable.h"
#include "engine/UI/Slider.h"
#include "engine/UI/Text.h"
#include "support/EngineFixture.h"
#include "Helper/ConfigHelper.h"
#include "Helper/UserHelper.h"
#include "UIExtensions/UIManager.h"
#include "Views/Common/MessageBoxView.h"
#include "Web/Models/CarStyle.h"
#include "Web/Models/PlanItem.h"

using namespace engine;

namespace {

struct WindowShape {
    const char* name;
    int width, height;
};
constexpr WindowShape kShapes[] = {
    {"Wide16x9", 1280, 720}, {"Classic4x3", 960, 720}, {"Ultrawide21x9", 1680, 720}, {"Tall9x16", 720, 1280}};

// Canvas units: a touch target's least height, a slider's (its handle).
constexpr float kTouchHeight = 160;
constexpr float kSliderHeight = 72;
// The opacity the layers between two texts need for the lower one not to show through: a panel's.
constexpr float kReadableOpacity = 0.92f;
// Screen pixels two rectangles may share before they count as overlapping.
constexpr float kSlack = 2;

// Views shown filled, as their callers fill them, beside every template shown as it is.
const std::map<std::string, std::function<void()>>& FilledViews() {
    static const std::map<std::string, std::function<void()>> views = {
        {"MessageBoxTitleOnly",
         [] { MessageBoxView::Display(ConfigHelper::networkAnomalyLocalized.Text(), "确认", "", ""); }},
        {"MessageBoxWithContent",
         [] {
             MessageBoxView::DisplayWithContent("存档恢复", "改装方案意外关闭是否打开自动存档的方案", "打开存档", "",
                                                "取消");
         }},
        {"MessageBoxWithInput",
         [] { MessageBoxView::DisplayWithInput("保存方案", "我的方案 2026-12-28 15:30", "保存", "", "取消"); }},
        {"MessageBoxThreeButtons", [] { MessageBoxView::Display("您即将退出改装页面", "保存", "不保存", "取消"); }},
        {"GarageView",
         [] {
             UserHelper::OpenId = "u1";  // signed out, the login screen would cover the garage
             UIManager::Add("GarageView");
         }},
        {"VotingView",
         [] {
             UserHelper::OpenId = "u1";
             UIManager::Add("VotingView", Models::CarStyle{});
         }},
        {"PlanDialog",
         [] {
             auto plan = std::make_shared<Models::PlanItem>();
             plan->Id = -1;
             plan->Name = "低趴街车";
             UIManager::AddToUIRoot("EditPlanView", plan);
         }},
    };
    return views;
}

std::vector<std::string> ViewNames() {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(QUILLANE_RESOURCES_DIR) / "UI"))
        if (entry.path().extension() == ".json") names.push_back(entry.path().stem().string());
    std::sort(names.begin(), names.end());
    for (const auto& [name, open] : FilledViews())
        if (std::find(names.begin(), names.end(), name) == names.end()) names.push_back(name);
    return names;
}

std::optional<Rect> Intersect(const Rect& a, const Rect& b) {
    float x0 = std::max(a.XMin(), b.XMin()), y0 = std::max(a.YMin(), b.YMin());
    float x1 = std::min(a.XMax(), b.XMax()), y1 = std::min(a.YMax(), b.YMax());
    if (x1 - x0 <= kSlack || y1 - y0 <= kSlack) return std::nullopt;
    return Rect{x0, y0, x1 - x0, y1 - y0};
}

bool IsBelow(const SceneObject* object, const SceneObject* ancestor) {
    for (const Transform* t = object->GetTransform(); t; t = t->Parent())
        if (t->GetSceneObject() == ancestor) return true;
    return false;
}

std::string PathOf(const SceneObject* object) {
    std::string path = object->Name();
    for (const Transform* t = object->GetTransform()->Parent(); t && !t->GetSceneObject()->Get<Canvas>();
         t = t->Parent())
        path = t->GetSceneObject()->Name() + "/" + path;
    return path;
}

// An element as drawn: its screen rectangle, the part the enclosing masks leave, its group alpha.
struct Drawn {
    SceneObject* object;
    Rect box;
    Rect visible;
    float alpha;
    bool backdrop;

    bool Interactive() const { return object->Get<Selectable>() || object->Get<ScrollRect>(); }
    // The opacity of its image, when it draws one.
    float Opacity() const {
        const Graphic* g = object->Get<Image>();
        if (!g) g = object->Get<RawImage>();
        return g && g->IsActiveAndEnabled() ? g->color.a * alpha : 0;
    }
};

Rect ScreenRectOf(const SceneObject* object) {
    Vector3 c[4];
    static_cast<const RectTransform*>(object->GetTransform())->GetWorldCorners(c);
    return {std::min(c[0].x, c[2].x), std::min(c[0].y, c[2].y), std::abs(c[2].x - c[0].x), std::abs(c[2].y - c[0].y)};
}

// Active UI elements in drawing order: the tree depth first, a parent before its children.
void CollectDrawn(SceneObject* object, std::optional<Rect> clip, bool backdrop, std::vector<Drawn>& out) {
    if (!object->ActiveSelf() || !dynamic_cast<RectTransform*>(object->GetTransform())) return;
    Rect box = ScreenRectOf(object);
    if (object->Get<RectMask>()) clip = clip ? Intersect(*clip, box).value_or(Rect{}) : box;
    Rect visible = clip ? Intersect(*clip, box).value_or(Rect{}) : box;
    out.push_back({object, box, visible, CanvasGroup::EffectiveAlpha(object), backdrop});
    const Transform* t = object->GetTransform();
    for (int i = 0; i < t->ChildCount(); ++i) CollectDrawn(t->GetChild(i)->GetSceneObject(), clip, backdrop, out);
}

// Where a label's glyphs go, in screen pixels, and whether its box is too small for them.
struct Ink {
    Rect rect;
    bool clipped;
};

Ink InkOf(const Text& text, const Rect& box) {
    Rect local = text.GetRectTransform()->GetRect();
    float scale = local.width > 0 ? box.width / local.width : 1;
    float width = text.PreferredWidth(), height = text.PreferredHeight();
    // Wrapping at the box's width adds lines; the estimate assumes every line wraps alike.
    float wraps = local.width > 0 ? std::max(1.0f, std::ceil(width / local.width - 1e-3f)) : 1;
    float needed = height * wraps;
    bool cutOnPurpose = text.text.ends_with("…");
    // A pixel of slack for the rounding of small drawn sizes.
    Ink ink{{}, !cutOnPurpose && (needed > local.height + 1 / scale || local.width <= 0)};
    float w = std::min(width, local.width) * scale, h = needed * scale;
    int anchor = static_cast<int>(text.alignment);
    int column = anchor % 3, row = anchor / 3;
    float x = column == 0 ? box.XMin() : column == 1 ? box.Center().x - w / 2 : box.XMax() - w;
    float y = row == 0 ? box.YMax() - h : row == 1 ? box.Center().y - h / 2 : box.YMin();
    ink.rect = {x, y, w, h};
    return ink;
}

class ViewLayoutTest : public testing_support::SceneFixture,
                       public ::testing::WithParamInterface<std::tuple<std::string, WindowShape>> {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        Resources::AddFolder(QUILLANE_GENERATED_RESOURCES_DIR);
        const WindowShape& shape = std::get<1>(GetParam());
        ASSERT_TRUE(Display::Open(DisplayMode::Offscreen, shape.width, shape.height));
        ASSERT_EQ(Screen::Width(), shape.width) << "the frame as the app sees it";
        BuildScene();
    }
    void TearDown() override {
        Display::Close();
        SceneFixture::TearDown();
    }

    // Rows of text over the whole screen, as another view's would lie behind an overlay.
    void AddBackdrop() const {
        auto* backdrop = SceneObject::Create("Backdrop", Views(), true);
        auto* rect = static_cast<RectTransform*>(backdrop->GetTransform());
        rect->SetAnchorMin({0, 0});
        rect->SetAnchorMax({1, 1});
        rect->SetSizeDelta({0, 0});
        // One line a row, as many glyphs as the canvas is wide.
        const auto glyphs =
            static_cast<int>(static_cast<RectTransform*>(canvas_->GetTransform())->GetRect().width / 64) - 1;
        for (int row = 0; row < 64; ++row) {
            auto* line = SceneObject::Create("Row", backdrop->GetTransform(), true);
            auto* r = static_cast<RectTransform*>(line->GetTransform());
            r->SetAnchorMin({0, 1});
            r->SetAnchorMax({1, 1});
            r->SetPivot({0.5f, 1});
            r->SetSizeDelta({0, 96});
            r->SetAnchoredPosition({0, -128.0f * static_cast<float>(row)});
            auto* text = line->Add<Text>();
            text->fontSize = 64;
            for (int i = 0; i < glyphs; ++i) text->text += "景";
        }
    }

    // Opens the view as the app does: on the view stack with its layout pass.
    void Open(const std::string& name) {
        AddBackdrop();
        if (auto filled = FilledViews().find(name); filled != FilledViews().end()) {
            filled->second();
        } else if (!UIManager::Add(name)) {
            const auto source = Resources::LoadTemplate("UI/" + name);
            ASSERT_NE(source, nullptr);
            Instantiate(*source, Views());
        }
        Frames(30);
    }

    std::vector<std::string> Faults() const {
        std::vector<std::string> faults;
        const Rect screen{0, 0, static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())};
        std::vector<Drawn> drawn;
        for (const char* layer : {"Views", "TopViews"}) {
            const Transform* views = canvas_->GetTransform()->Find(layer);
            for (int i = 0; i < views->ChildCount(); ++i) {
                SceneObject* child = views->GetChild(i)->GetSceneObject();
                CollectDrawn(child, std::nullopt, child->Name() == "Backdrop", drawn);
            }
        }
        auto shown = [](const Drawn& d) { return d.alpha > 0.01f && d.visible.width > 0 && d.visible.height > 0; };
        auto opacityBetween = [&](size_t from, size_t to, Vector2 at) {
            float through = 1;
            for (size_t k = from + 1; k < to; ++k)
                if (shown(drawn[k]) && drawn[k].visible.Contains(at)) through *= 1 - drawn[k].Opacity();
            return 1 - through;
        };
        std::vector<std::pair<size_t, Ink>> texts;
        for (size_t i = 0; i < drawn.size(); ++i) {
            const Drawn& d = drawn[i];
            const auto* text = d.object->Get<Text>();
            if (!shown(d) || !text || !text->IsActiveAndEnabled() || text->text.empty() ||
                text->color.a * d.alpha <= 0.01f)
                continue;
            Ink ink = InkOf(*text, d.box);
            if (ink.clipped && !d.backdrop)
                faults.push_back(PathOf(d.object) + ": \"" + text->text + "\" needs more room than its box");
            texts.emplace_back(i, ink);
        }
        for (size_t i = 0; i < drawn.size(); ++i) {
            const Drawn& e = drawn[i];
            if (!e.Interactive() || !shown(e)) continue;
            const std::string path = PathOf(e.object);
            if (Intersect(e.box, screen).value_or(Rect{}).width < e.box.width - kSlack ||
                Intersect(e.box, screen).value_or(Rect{}).height < e.box.height - kSlack)
                faults.push_back(path + " lies off-screen");
            const auto* slider = e.object->Get<Slider>();
            float least = slider ? kSliderHeight : e.object->Get<ScrollRect>() ? 0 : kTouchHeight;
            // In design units: a view scaling in counts at its full size.
            const float height = static_cast<const RectTransform*>(e.object->GetTransform())->GetRect().height;
            if (height < least - 0.5f)
                faults.push_back(path + " is " + std::to_string(static_cast<int>(height)) + " units high");
            for (size_t j = i + 1; j < drawn.size(); ++j) {
                const Drawn& d = drawn[j];
                if (!shown(d) || IsBelow(d.object, e.object) || !Intersect(e.visible, d.visible)) continue;
                if (d.Interactive() || d.Opacity() >= 0.5f) faults.push_back(path + " lies under " + PathOf(d.object));
            }
            for (const auto& [t, ink] : texts)
                if (!drawn[t].backdrop && !IsBelow(drawn[t].object, e.object) && !IsBelow(e.object, drawn[t].object) &&
                    Intersect(ink.rect, e.visible))
                    faults.push_back(PathOf(drawn[t].object) + " runs into " + path);
        }
        for (size_t a = 0; a < texts.size(); ++a)
            for (size_t b = a + 1; b < texts.size(); ++b) {
                const auto& [i, lower] = texts[a];
                const auto& [j, upper] = texts[b];
                if (drawn[j].backdrop) continue;
                auto shared = Intersect(lower.rect, upper.rect);
                if (!shared) continue;
                float cover = opacityBetween(i, j, shared->Center());
                // Behind a see-through view lies the scene, not another view's text.
                if (drawn[i].backdrop && cover <= 0) continue;
                if (cover < kReadableOpacity)
                    faults.push_back(PathOf(drawn[j].object) + " is drawn over " + PathOf(drawn[i].object) + " (" +
                                     std::to_string(static_cast<int>(cover * 100)) + " % opaque between)");
            }
        return faults;
    }
};

TEST_P(ViewLayoutTest, KeepsEveryControlReachableAndEveryTextReadable) {
    Open(std::get<0>(GetParam()));
    EXPECT_EQ(Faults(), std::vector<std::string>{});
    // QUILLANE_LAYOUT_PICTURES=FOLDER keeps each view as drawn, to look at.
    if (const char* folder = std::getenv("QUILLANE_LAYOUT_PICTURES"))
        Display::WriteScreenshot(std::filesystem::path(folder) /
                                 (std::get<0>(GetParam()) + "_" + std::get<1>(GetParam()).name + ".png"));
}

INSTANTIATE_TEST_SUITE_P(Shapes, ViewLayoutTest,
                         ::testing::Combine(::testing::ValuesIn(ViewNames()), ::testing::ValuesIn(kShapes)),
                         [](const auto& info) { return std::get<0>(info.param) + "_" + std::get<1>(info.param).name; });

}  // namespace
