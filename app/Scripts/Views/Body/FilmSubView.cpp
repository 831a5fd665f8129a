/*
 * Lays out the brand cells once in Start and moves between the row and a colour page by
 * cross-fading. A tap runs BrandStep, whose punch animation ends in either the feedback form or
 * OpenBrand; the back button runs BackStep, which fades the row in and destroys the page clone.
 * Both entry points return while animating is set and then set it themselves, so the flag must be
 * cleared when a transition ends or taps stay ignored. Tween callbacks hold Refs, as the objects
 * may be gone when they run.
 */
#include "Views/Body/FilmSubView.h"

#include <cstdlib>

#include "Helper/WebTextureHelper.h"
#include "UIExtensions/UIManager.h"
#include "Utility/UIUtility.h"
#include "Views/Body/FilmColorSubView.h"
#include "engine/Template.h"
#include "engine/Transform.h"
#include "engine/Tween.h"
#include "engine/UI/CanvasGroup.h"
#include "engine/UI/RawImage.h"

using namespace engine;

namespace {

constexpr float kCellStep = 452, kFirstX = 288, kZigZag = 25;
constexpr float kMoreX = 188;
constexpr int kMoreSize = 200;
constexpr float kPageSeconds = 0.5f, kButtonSeconds = 0.25f;
constexpr float kShownButtonX = 0, kHiddenButtonX = -110;
constexpr const char* kFeedbackView = "ContactView";

RectTransform* RectOf(SceneObject* object) {
    return object ? dynamic_cast<RectTransform*>(object->GetTransform()) : nullptr;
}

// Adds the group when the page has none, so a template page needs no CanvasGroup of its own to be
// faded.
CanvasGroup* GroupOf(SceneObject* page) {
    auto* group = page->Get<CanvasGroup>();
    return group ? group : page->Add<CanvasGroup>();
}

}  // namespace

void FilmSubView::SerializeFields(FieldVisitor& v) {
    v("template", template_);
    v("brandItems", brandItems);
    v("brands", brands);
    v("colors", colors);
    v("returnBtn", returnBtn);
}

void FilmSubView::Start() {
    if (returnBtn) returnBtn->onClick.Subscribe([this] { BackStep(); });
    if (!template_) return;
    const std::vector<Brand> list = Brands();
    Transform* row = template_->GetTransform()->Parent();
    for (size_t i = 0; i < list.size(); ++i) {
        SceneObject* cell = Instantiate(template_.Get(), row);
        cell->SetActive(true);
        cell->SetName(std::to_string(list[i].Id));
        // Cell 0 lands at (288, -25), cell 1 at (740, 25) and cell 2 at (1192, -25).
        RectOf(cell)->SetAnchoredPosition(
            {kCellStep * static_cast<float>(i) + kFirstX, i % 2 == 1 ? kZigZag : -kZigZag});
        if (auto* logo = cell->GetInChildren<RawImage>(Inactive::Included))
            WebTextureHelper::Load(list[i].Thumb, GetSceneObject()->Name(), logo, {}, {});
    }
    const float count = static_cast<float>(list.size());
    // The "More" tile opens the feedback form: without that screen in the build it is left out.
    if (UIManager::HasView(kFeedbackView)) UIUtility::CreateMoreItem(row, {kCellStep * count + kMoreX, 0}, kMoreSize);
    // One step more than the brands take, which leaves room for the tile: three brands give 1808,
    // with the tile at 1544.
    if (auto* rowRect = dynamic_cast<RectTransform*>(row))
        rowRect->SetSizeDelta({kCellStep * count + kCellStep, rowRect->SizeDelta().y});
    if (brandItems)
        brandItems->OnSelectItem.Subscribe([this](SceneObject* hit) {
            while (hit && hit->GetTransform()->Parent() && hit->GetTransform()->Parent() != brandItems->GetTransform())
                hit = hit->GetTransform()->Parent()->GetSceneObject();
            if (hit) BrandStep(hit);
        });
}

// The group must be the name that Start passed to Load, so the object has to keep its name while
// it lives.
void FilmSubView::OnDestroy() { WebTextureHelper::DestroyByGroup(GetSceneObject()->Name()); }

void FilmSubView::BrandStep(SceneObject* cell) {
    if (animating) return;
    animating = true;
    Ref<FilmSubView> self(this);
    Ref<SceneObject> tapped(cell);
    UIUtility::PunchAnchorPos(RectOf(cell), {0, -40}, kButtonSeconds, 10).OnComplete([self, tapped] {
        if (!self || !tapped) return;
        if (tapped->Name() == "More") {
            // No page transition follows here, so the flag is cleared at once; for a brand it
            // stays set until OpenBrand's fade ends.
            self->animating = false;
            UIManager::Show(kFeedbackView, self->MoreSubject());
            return;
        }
        // The name is the id text written in Start.
        self->OpenBrand(std::atoi(tapped->Name().c_str()));
    });
}

void FilmSubView::OpenBrand(int brandId) {
    Ref<FilmSubView> self(this);
    if (brands)
        Tweens::Fade(GroupOf(brands.Get()), 0, kPageSeconds).OnComplete([self] {
            if (!self) return;
            if (self->brands) self->brands->SetActive(false);
            self->animating = false;
        });
    else
        animating = false;
    if (colors) {
        colorsInstance = Instantiate(colors.Get(), colors->GetTransform()->Parent());
        colorsInstance->SetActive(true);
        if (auto* page = colorsInstance->Get<FilmColorSubView>()) page->Init(brandId);
        CanvasGroup* group = GroupOf(colorsInstance.Get());
        group->alpha = 0;
        Tweens::Fade(group, 1, kPageSeconds);
    }
    if (returnBtn) {
        returnBtn->GetSceneObject()->SetActive(true);
        if (auto* rect = RectOf(returnBtn->GetSceneObject())) Tweens::AnchorPosX(rect, kShownButtonX, kButtonSeconds);
        returnBtn->GetTransform()->SetAsLastSibling();
    }
}

void FilmSubView::BackStep() {
    if (animating) return;
    animating = true;
    if (brands) {
        // OpenBrand left the row inactive at alpha 0, so it has to be active again before the fade
        // can show it.
        brands->SetActive(true);
        Tweens::Fade(GroupOf(brands.Get()), 1, kPageSeconds);
    }
    if (returnBtn)
        if (auto* rect = RectOf(returnBtn->GetSceneObject())) {
            Ref<SceneObject> button(returnBtn->GetSceneObject());
            Tweens::AnchorPosX(rect, kHiddenButtonX, kButtonSeconds).OnComplete([button] {
                if (button) button->SetActive(false);
            });
        }
    Ref<FilmSubView> self(this);
    // Held separately from this component, so the clone is destroyed after the fade even if the
    // component has gone by then.
    Ref<SceneObject> page = colorsInstance;
    if (!page) {
        animating = false;
        return;
    }
    if (auto* colours = page->Get<FilmColorSubView>()) colours->CloseDetailView();
    Tweens::Fade(GroupOf(page.Get()), 0, kPageSeconds).OnComplete([self, page] {
        if (page) Object::Destroy(page.Get());
        if (self) self->animating = false;
    });
}
