/*
 * Exercises UIUtility on a built scene: elements are placed under /UICanvas/Views, then pointer
 * hits, the optional More item, silent toggle changes and cells copied from a list template are
 * checked. The list and grid tests share one path: Content makes the scroll content and its
 * template, Record supplies the action that stores each cell handed over, and Positions reads that
 * store back while checking name, active state and parent. The fields content_ and cells_ carry
 * this state between the helpers, so each table case has to build new content and clear the cells
 * before it calls the utility.
 */
#include "Utility/UIUtility.h"

#include <gtest/gtest.h>

#include "Helper/ConfigHelper.h"
#include "engine/Input.h"
#include "engine/RectTransform.h"
#include "engine/UI/Image.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

// Size of the template cell, on which the expected positions rest: with a spacing of 10, one step
// is 120 + 10 = 130 across and 80 + 10 = 90 down.
constexpr float kW = 120, kH = 80;

class UIUtilityTest : public testing_support::SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        BuildScene();
        // Looked up after BuildScene, since the path can be found once the canvas is in the scene.
        views_ = SceneObject::Find("/UICanvas/Views");
    }

    // The cast is unchecked, so the object has to be a UI element whose transform really is a
    // RectTransform.
    static RectTransform* Rect(const SceneObject* object) {
        return static_cast<RectTransform*>(object->GetTransform());
    }

    // An element of that size at position under parent, anchored at the parent's centre.
    static SceneObject* Element(SceneObject* parent, std::string name, Vector2 position, Vector2 size) {
        SceneObject* object = SceneObject::Create(std::move(name), parent->GetTransform(), true);
        Rect(object)->SetAnchoredPosition(position);
        Rect(object)->SetSizeDelta(size);
        return object;
    }

    // Scroll content 1000 × 500 with a template cell at (10, -20).
    SceneObject* Content(bool templateActive) {
        content_ = Element(views_, "Content", {0, 0}, {1000, 500});
        SceneObject* cell = Element(content_, "Cell", {10, -20}, {kW, kH});
        // The template's state decides who gets the first place: an inactive one gives its place
        // to the first copy, an active one keeps it and moves the copies one place on.
        cell->SetActive(templateActive);
        return cell;
    }

    // The anchored positions of the cells "0", "1", …, as the action saw them.
    std::vector<Vector2> Positions() const {
        std::vector<Vector2> out;
        for (const auto& [index, cell] : cells_) {
            // These checks are EXPECTs because gtest's ASSERT macros return without a value and so
            // cannot stand in a function that returns a vector.
            EXPECT_EQ(cell->Name(), std::to_string(index));
            // A copy has to be active even when it was made from an inactive template.
            EXPECT_TRUE(cell->ActiveSelf());
            EXPECT_EQ(cell->GetTransform()->Parent(), content_->GetTransform());
            out.push_back(Rect(cell)->AnchoredPosition());
        }
        return out;
    }

    // Stores raw pointers to cells that belong to content_, so Positions has to run before the
    // content is destroyed.
    UIUtility::CellAction Record() {
        return [this](int index, SceneObject* cell) { cells_.emplace_back(index, cell); };
    }

    // Takes the mean of two opposite corners, which gives the middle whatever the element's pivot
    // is.
    static Vector2 CentreOf(const SceneObject* object) {
        Vector3 c[4];
        Rect(object)->GetWorldCorners(c);
        return {(c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2};
    }

    SceneObject* views_ = nullptr;
    SceneObject* content_ = nullptr;
    std::vector<std::pair<int, SceneObject*>> cells_;
};

TEST_F(UIUtilityTest, IsHitWhenTheTopmostElementUnderThePointerIsTargetOrInsideIt) {
    SceneObject* target = Element(views_, "Target", {-600, 0}, {400, 400});
    target->Add<Image>();
    SceneObject* child = Element(target, "Child", {0, 0}, {100, 100});
    child->Add<Image>();
    SceneObject* other = Element(views_, "Other", {600, 0}, {400, 400});
    other->Add<Image>();
    // Drawn after the target, over its right half.
    SceneObject* cover = Element(views_, "Cover", {-500, 0}, {200, 400});
    cover->Add<Image>();

    // The target spans x from -800 to -400 and the cover from -600 to -400. The child spans -650
    // to -550, so its centre lies right on the cover's edge; the first pointer is therefore
    // shifted left onto the part still in view. The second is shifted left and up, past both the
    // child and the cover, to meet the target itself.
    struct Case {
        Vector2 pointer;
        bool hit;
        const char* what;
    } cases[] = {
        {CentreOf(child) + Vector2{-20, 0}, true, "over a child of target"},
        {CentreOf(target) + Vector2{-100, 120}, true, "over target itself"},
        {CentreOf(cover), false, "over an element drawn over target"},
        {CentreOf(other), false, "over another element"},
        {{5, 5}, false, "over nothing"},
    };
    for (const Case& c : cases) {
        Input::MovePointer(c.pointer);
        // A frame runs after each move, so that IsHit is asked about the new pointer position.
        Frames(1);
        EXPECT_EQ(UIUtility::IsHit(target), c.hit) << c.what;
    }
}

TEST_F(UIUtilityTest, MoreItemOnlyWhenTheBuildSettingsShowIt) {
    SceneObject* cell = Element(views_, "Cell", {0, 0}, {480, 360});
    // This half depends on ConfigHelper::Init not having run yet: the flag then reads false, and
    // the call has to return null and leave the cell without children.
    EXPECT_FALSE(ConfigHelper::AppSetting().ShowMoreItem) << "settings not loaded";
    EXPECT_EQ(UIUtility::CreateMoreItem(cell->GetTransform(), {12, 0}, 64), nullptr);
    EXPECT_EQ(cell->GetTransform()->ChildCount(), 0);

    ConfigHelper::Init();
    ASSERT_TRUE(ConfigHelper::AppSetting().ShowMoreItem) << "the standard build shows it";
    SceneObject* more = UIUtility::CreateMoreItem(cell->GetTransform(), {12, 4}, 64);
    ASSERT_NE(more, nullptr);
    EXPECT_EQ(more->Name(), "More");
    EXPECT_EQ(more->GetTransform()->Parent(), cell->GetTransform());
    RectTransform* rect = Rect(more);
    // Equal anchors at (0, 0.5) pin the item to the middle of the cell's left edge. The position
    // {12, 4} is measured from there, and with no stretch the size delta is the plain size, 64 ×
    // 64.
    EXPECT_EQ(rect->AnchorMin(), (Vector2{0, 0.5f}));
    EXPECT_EQ(rect->AnchorMax(), (Vector2{0, 0.5f}));
    EXPECT_EQ(rect->AnchoredPosition(), (Vector2{12, 4}));
    EXPECT_EQ(rect->SizeDelta(), (Vector2{64, 64}));
    ASSERT_NE(more->Get<Image>(), nullptr);
    EXPECT_EQ(more->Get<Image>()->spriteName, "UI/Common/More");
}

TEST_F(UIUtilityTest, SetChangesTheToggleAndItsLookWithoutItsListeners) {
    SceneObject* object = Element(views_, "Toggle", {0, 0}, {100, 100});
    auto* check = Element(object, "Check", {0, 0}, {50, 50})->Add<Image>();
    // Switched off beforehand, so that the first Set has to turn the graphic on itself.
    check->SetEnabled(false);
    auto* toggle = object->Add<Toggle>();
    toggle->graphic = check;
    int heard = 0;
    // Subscribed before the first Set, so a notification from either change would be counted.
    toggle->onValueChanged.Subscribe([&](bool) { ++heard; });

    UIUtility::Set(toggle, true);
    EXPECT_TRUE(toggle->IsOn());
    EXPECT_TRUE(check->Enabled());
    UIUtility::Set(toggle, false);
    EXPECT_FALSE(toggle->IsOn());
    EXPECT_FALSE(check->Enabled());
    EXPECT_EQ(heard, 0);
    UIUtility::Set(nullptr, true);  // no toggle: nothing happens
}

TEST_F(UIUtilityTest, ListCellsFollowTheTemplateInARowOrColumn) {
    // The content grows along the list by one step per place. In a column with spacing 10 the
    // copies stand at -20, -110 and -200 and need 3 × 90 = 270; an active template adds a fourth
    // place, 360. A spacing of -12.5 turns the direction round with a step of 92.5: -20, 72.5,
    // 165, and a height of 277.5.
    struct Case {
        bool templateActive, isVertical;
        float spacing;
        std::vector<Vector2> positions;
        Vector2 contentSize;
        const char* what;
    } cases[] = {
        {false,
         true,
         10,
         {{10, -20}, {10, -110}, {10, -200}},
         {1000, 270},
         "inactive template: the first copy in its place; spacing 10 grows down"},
        {true,
         true,
         10,
         {{10, -110}, {10, -200}, {10, -290}},
         {1000, 360},
         "active template: the first copy one step on"},
        {false,
         true,
         -12.5f,
         {{10, -20}, {10, 72.5f}, {10, 165}},
         {1000, 277.5f},
         "spacing -12.5 grows up by h + 12.5"},
        {false, false, 10, {{10, -20}, {140, -20}, {270, -20}}, {390, 500}, "a row grows right by w + spacing"},
    };
    const std::vector<std::string> items{"a", "b", "c"};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SceneObject* cell = Content(c.templateActive);
        // The pointers of the previous case refer to cells destroyed with their content.
        cells_.clear();
        UIUtility::InstantiateListTemplate(items, cell, c.isVertical, c.spacing, true, Record());
        EXPECT_EQ(Positions(), c.positions);
        // Across the list the content keeps its size: 1000 wide for a column, 500 high for a row.
        EXPECT_EQ(Rect(content_)->GetRect().Size(), c.contentSize);
        Object::DestroyNow(content_);
    }
}

TEST_F(UIUtilityTest, GridCellsFillRowsOfXCountColumns) {
    // Place n falls in column n % xCount and row n / xCount, and an active template takes place 0.
    // Three copies of an active template thus fill places 1, 2 and 3 of three columns, and the
    // last one opens a second row at (10, -110). The height is rows × 90, so 7 items in 3 columns
    // give 270.
    struct Case {
        bool templateActive;
        int count, xCount;
        std::vector<Vector2> positions;  // of the first cells
        float contentHeight;
        const char* what;
    } cases[] = {
        {false, 7, 3, {{10, -20}, {140, -20}, {270, -20}, {10, -110}}, 3 * (kH + 10), "7 items in 3 columns: 3 rows"},
        {true, 2, 3, {{140, -20}, {270, -20}}, kH + 10, "an active template takes the first place"},
        {true, 3, 3, {{140, -20}, {270, -20}, {10, -110}}, 2 * (kH + 10), "and pushes a cell into a new row"},
        {false, 2, 0, {{10, -20}, {10, -110}}, 2 * (kH + 10), "fewer than one column: one column"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SceneObject* cell = Content(c.templateActive);
        cells_.clear();
        // The items are just zeros, because the expectations depend on their number alone.
        UIUtility::InstantiateListTemplate(std::vector<int>(static_cast<size_t>(c.count)), cell, 10.f, true, c.xCount,
                                           Record());
        std::vector<Vector2> first = Positions();
        // Checked before the resize, which would pad a short list with zero vectors. Afterwards
        // the list is cut to the places the case names, for instance 7 cells to 4.
        ASSERT_EQ(first.size(), static_cast<size_t>(c.count));
        first.resize(c.positions.size());
        EXPECT_EQ(first, c.positions);
        EXPECT_EQ(Rect(content_)->GetRect().height, c.contentHeight);
        EXPECT_EQ(Rect(content_)->GetRect().width, 1000) << "width unchanged";
        Object::DestroyNow(content_);
    }
}

}  // namespace
