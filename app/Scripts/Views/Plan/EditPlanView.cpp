/*
 * Edits either a plan's metadata or its cover, building just one of two pages. PassValue has to
 * supply the plan before Start, which picks the page from the plan's id and the view underneath.
 * On the content page the choices cascade: a series fills the category list, a category fills the
 * recommended tags, and choosing a tag moves a slot from a fixed pool into the chosen row. Saving
 * reads that state back and either modifies the plan or, for one with id -1, first shoots a cover
 * and then creates it. The save paths share one login detour that repeats the save afterwards, and
 * their callbacks test a Ref to the dialog because they may run after it is gone.
 */
#include "Views/Plan/EditPlanView.h"

#include <algorithm>

#include "engine/Input.h"
#include "engine/SceneObject.h"
#include "engine/Template.h"
#include "engine/Transform.h"
#include "engine/UI/Button.h"
#include "engine/Utf8.h"
#include "Common/FollowRotationBehaviour.h"
#include "Helper/CameraHelper.h"
#include "Helper/CarHelper.h"
#include "Helper/ConfigHelper.h"
#include "Helper/EnvironmentHelper.h"
#include "Helper/PlanHelper.h"
#include "Helper/WebTextureHelper.h"
#include "UIExtensions/UIManager.h"
#include "Utility/CommonUtility.h"
#include "Utility/UIUtility.h"
#include "Views/Catalogue/VehicleBrandsViewCallBack.h"
#include "Views/Garage/PersonalPlansView.h"
#include "Views/Login/LoginView.h"
#include "Views/Plan/EditPlanViewCallBack.h"
#include "Web/Helper/EventHelper.h"

using namespace engine;

ENGINE_REGISTER_COMPONENT(EditPlanView)

namespace {

constexpr float kFadeSeconds = 0.2f;
constexpr const char* kWaitingTips = "请等待……";
constexpr const char* kNoRoomForTags = "空间不足，无法显示所有标签";
constexpr float kTagSpacing = 40;
constexpr float kChosenTagSpacing = 24;
constexpr float kTagPadding = 96;  // label padding of a tag, both sides together
constexpr float kDropdownCellSpacing = 4;
constexpr int kCoverWidth = 1920, kCoverHeight = 1080;
constexpr float kCoverDistance = 6.5f, kCoverYaw = 230, kCoverPitch = 0;

// Whether the text is empty or white space only (ASCII white space, no-break and ideographic spaces).
bool IsBlank(const std::string& text) {
    // Steps by whole UTF-8 sequences of one, two or three bytes, so a space, an ideographic space
    // and then "a" stop the scan at index 4 with false. Empty text skips the loop and counts as
    // blank.
    for (size_t i = 0; i < text.size();) {
        if (text[i] == ' ' || (text[i] >= '\t' && text[i] <= '\r')) {
            ++i;
        } else if (text.compare(i, 2, "\xC2\xA0") == 0) {
            i += 2;
        } else if (text.compare(i, 3, "\xE3\x80\x80") == 0) {
            i += 3;
        } else {
            return false;
        }
    }
    return true;
}

// Counts characters rather than bytes: a name of four Chinese characters takes 12 bytes but gives
// 4, which is the number shown against the field's limit.
int CodePoints(const std::string& text) { return static_cast<int>(utf8::CodePointCount(text)); }

// Turns "car_thumb.png" into "car.png". Each search resumes where the last cut was made, so
// markers in a row all go, and the loop ends because the text shrinks with each pass.
std::string WithoutThumb(std::string url) {
    constexpr std::string_view kThumb = "_thumb";
    for (size_t at = url.find(kThumb); at != std::string::npos; at = url.find(kThumb, at)) url.erase(at, kThumb.size());
    return url;
}

// A tag's width: its name and the padding.
void FitToText(EditPlanView::TagItem& item) {
    // Only the width changes; the height keeps the value it had. The text must be set beforehand,
    // since the width is measured from it.
    item.Rect->SetSizeDelta({item.Text->PreferredWidth() + kTagPadding, item.Rect->SizeDelta().y});
}

}  // namespace

// --- tips

void EditPlanView::Tip::Show() {
    // Handles three states: a line fading out is turned round, a line already active is left
    // alone, and an inactive one is switched on and faded in from zero.
    if (!text) return;
    if (fadingOut.IsActive()) {
        // The running fade-out has to be stopped, because its completion would deactivate the line
        // again. The new fade starts from the opacity reached so far, so the line does not jump.
        fadingOut.Kill();
        Tweens::Fade(text.Get(), 1, kFadeSeconds);
        return;
    }
    if (text->GetSceneObject()->ActiveSelf()) return;
    text->GetSceneObject()->SetActive(true);
    // Zeroed before the fade so that the line does not appear at the opacity it last had.
    text->color.a = 0;
    Tweens::Fade(text.Get(), 1, kFadeSeconds);
}

void EditPlanView::Tip::Hide() {
    // A second call during the fade-out does nothing, so callers may hide a tip on each text
    // change without restarting the fade.
    if (!text || !text->GetSceneObject()->ActiveSelf() || fadingOut.IsActive()) return;
    // A fade-in may still be running and would work against the fade-out on the same opacity.
    Tweens::Kill(text.Get());
    // The completion holds its own Ref instead of the Tip, and tests it, because the text can be
    // destroyed before the fade ends.
    const Ref<Text> line = text;
    fadingOut = Tweens::Fade(text.Get(), 0, kFadeSeconds).OnComplete([line] {
        if (line) line->GetSceneObject()->SetActive(false);
    });
}

// --- opening

void EditPlanView::PassValue(const ViewModel& model) {
    // The dialog and PlanHelper::Info end up sharing one plan object in both accepted cases. The
    // pointer form of any_cast yields null for another type instead of throwing, so such a model
    // leaves the plan unset and leads to Close.
    if (!model.has_value()) {
        plan = PlanHelper::Info;
    } else if (const auto* item = std::any_cast<std::shared_ptr<Models::PlanItem>>(&model)) {
        plan = *item;
        PlanHelper::Info = plan;
    }
    if (!plan) Close();
}

void EditPlanView::Start() {
    // PassValue has already asked for closing in this case, and both pages read the plan without
    // testing it.
    if (!plan) return;
    contentPage = GetTransform()->Find<CanvasGroup>("ContentPage");
    coverPage = GetTransform()->Find<CanvasGroup>("CoverPage");
    // The hub is left through this dialog in factory mode too (it then returns to the factory screen),
    // so that the hub is never a screen without a way out.
    const auto named = [](const char* name) {
        // Matches part of the name, so an object name with something added before or after still
        // counts.
        return UIManager::CurrentView && UIManager::CurrentView->GetSceneObject()->Name().find(name) != std::string::npos;
    };
    exitableView = named("DIYCarView") || (CarHelper::FactoryMode && named("FactoryView"));
    // An id of -1 marks a plan that has not been created yet, the same test SaveContent uses. A
    // plan with id 42 left from the hub gets the cover page; with id -1 there, or with id 42
    // opened elsewhere, the content page is built.
    if (plan->Id != -1 && exitableView)
        CoverPage();
    else
        ContentPage();
}

void EditPlanView::FadeIn(CanvasGroup* page) {
    const Ref<CanvasGroup> group = page;
    Tweens::Fade(page, 1, kFadeSeconds).OnComplete([group] {
        // Input is enabled only once the page is fully visible, so a press during the fade cannot
        // trigger a button.
        if (group) group->interactable = group->blocksRaycasts = true;
    });
}

// The object's name is the group under which CoverPage requests its texture; the two must stay the
// same for the texture to be released here.
void EditPlanView::OnDisable() { WebTextureHelper::DestroyByGroup(GetSceneObject()->Name()); }

void EditPlanView::CloseReturn() {
    if (exitableView && UIManager::CurrentView) UIManager::CurrentView->Return();
    Close();
}

void EditPlanView::AskForLogin(Action<> retry) {
    // Hidden before the login view is added, and shown again on each way back: no login view,
    // login closed, or login succeeded. The retry runs in the last case alone, after the dialog is
    // visible again.
    Hide();
    LoginView* login = UIManager::AddToUIRoot<LoginView>();
    const Ref<EditPlanView> self = this;
    if (!login) {
        Show();
        return;
    }
    login->CloseManually = [self] {
        if (self) self->Show();
    };
    login->Success = [self, retry] {
        if (!self) return;
        self->Show();
        retry();
    };
}

// --- content page

void EditPlanView::ContentPage() {
    Transform* page = contentPage->GetTransform();
    const auto text = [page](const char* path) { return page->Find<Text>(path); };
    const auto button = [page](const char* path) { return page->Find<Button>(path); };

    text("Title")->text = editTitleLocalized.Text();
    text("Name/Title")->text = nameTitleLocalized.Text();
    nameTips.text = text("Name/ErrorMessage");
    nameTips.text->text = nameTipsLocalized.Text();
    text("Series/Title")->text = seriesTitleLocalized.Text();
    seriesTips.text = text("Series/ErrorMessage");
    seriesTips.text->text = seriesTipsLocalized.Text();
    text("Style/Title")->text = styleTitleLocalized.Text();
    styleTips.text = text("Style/ErrorMessage");
    styleTips.text->text = styleTipsLocalized.Text();
    text("Tag/Title")->text = tagTitleLocalized.Text();
    tagTips.text = text("Tag/TagsItem/ErrorMessage");
    tagTips.text->text = tagTipsLocalized.Text();
    text("Tag/TagsItem/List/Title")->text = tagListTitleLocalized.Text();
    text("Permissions/Title")->text = permissionsTitleLocalized.Text();
    text("Permissions/Public/Text")->text = publicLocalized.Text();
    text("Permissions/Private/Text")->text = privateLocalized.Text();
    text("UnSave/Text")->text = notSaveLocalized.Text();
    text("Save/Text")->text = saveLocalized.Text();

    nameField = page->Find<InputField>("Name");
    // Read before the first ShowWordCount, which prints it as the second number.
    nameLimit = nameField->characterLimit;
    nameWordCount = text("Name/WordCount");
    // Set before the change handler is subscribed, so filling in the stored name does not run
    // NameChanged; the tip and the count are therefore set by hand below.
    nameField->SetText(plan->Name);
    if (plan->Name.empty()) {
        nameTips.Show();
        ShowWordCount(0);
    } else {
        nameTips.Hide();
        ShowWordCount(CodePoints(nameField->Text()));
    }
    nameField->onValueChanged.Subscribe([this](const std::string& name) { NameChanged(name); });

    tagsContent = page->Find<Transform>("Tag/Content");
    tagsContentPool = page->Find<Transform>("Tag/ContentPool");
    for (int i = 0; i < tagsContentPool->ChildCount(); ++i) {
        Transform* slot = tagsContentPool->GetChild(i);
        const std::string slotName = slot->GetSceneObject()->Name();
        // The slot's object name is its key from here on and stays valid while the slot moves
        // between pool and chosen row. Names must be unique, as try_emplace keeps the first entry
        // and ignores a repeated one.
        tagsContentPoolItems.try_emplace(slotName, TagItem{i, slot->Find<RectTransform>(""), slot->Find<Text>("Text")});
        // Captures a copy of the name, since the loop's variable is gone by the time the slot is
        // pressed.
        slot->GetSceneObject()->Get<Button>()->onClick.Subscribe([this, slotName] { RemoveTagsItem(slotName); });
    }
    tagListTemplate = page->Find<SceneObject>("Tag/TagsItem/List/Template");
    tagCount = text("Tag/TagCount");

    const Models::Config& config = ConfigHelper::Content();
    seriesText = text("Series/Text");
    seriesListCanvasGroup = page->Find<CanvasGroup>("Series/Dropdown");
    seriesLs = page->Find<Transform>("Series/Dropdown/Content");
    button("Series")->onClick.Subscribe([this] { SwitchCanvasGroup(seriesListCanvasGroup.Get()); });
    Refill(seriesLs.Get(), static_cast<int>(config.StyleSeries.size()));
    // Id 0 stands for no series. An id the configuration does not contain also leaves the
    // selection empty, so the text stays blank and its tip is shown.
    if (plan->StyleSeriesId != 0)
        for (const Models::StyleSeries& series : config.StyleSeries)
            if (series.Id == plan->StyleSeriesId) selectedStyleSeries = series;
    seriesText->text = selectedStyleSeries ? selectedStyleSeries->Name : "";
    SwitchPlanStyleTips(seriesTips, seriesText->text);

    styleText = text("Style/Text");
    styleListCanvasGroup = page->Find<CanvasGroup>("Style/Dropdown");
    styleLs = page->Find<Transform>("Style/Dropdown/Content");
    button("Style")->onClick.Subscribe([this] { SwitchCanvasGroup(styleListCanvasGroup.Get()); });
    if (selectedStyleSeries) {
        // The categories of a preselected series are offered also while none is chosen yet.
        UpdateStyleCategoryDropdown();
        if (plan->StyleCategoryId != 0)
            for (const Models::StyleCategory& category : config.StyleCategorys)
                if (category.Id == plan->StyleCategoryId) selectedStyle = category;
    }
    styleText->text = selectedStyle ? selectedStyle->Name : "";
    SwitchPlanStyleTips(styleTips, styleText->text);
    if (selectedStyle) {
        StartTagsList();
        // Stored tags are restored only if the category offers them: with ids 3 and 9 and a
        // category holding 3 and 4, just 3 is added. Ids beyond the number of slots are dropped by
        // AddTagsItem.
        for (int id : plan->StyleTagIds) {
            const auto& tags = selectedStyle->Tags;
            const auto tag =
                std::find_if(tags.begin(), tags.end(), [id](const Models::StyleTag& t) { return t.Id == id; });
            if (tag != tags.end()) AddTagsItem(&*tag);
        }
    }
    // Needed for a plan without tags, where no AddTagsItem call has set the tip and the count.
    SwitchTagTips();

    publicSelectedIcon = page->Find<SceneObject>("Permissions/Public/Selected");
    privateSelectedIcon = page->Find<SceneObject>("Permissions/Private/Selected");
    // Level 1 is public and any other level is shown as private; SaveContent writes back 1 or 0.
    SetPublic(plan->AccessLevel == 1);
    button("Permissions/Public")->onClick.Subscribe([this] { SetPublic(true); });
    button("Permissions/Private")->onClick.Subscribe([this] { SetPublic(false); });

    button("Cancel")->onClick.Subscribe([this] { Close(); });
    button("UnSave")->onClick.Subscribe([this] { CloseReturn(); });
    button("Save")->onClick.Subscribe([this] { SaveContent(); });
    FadeIn(contentPage.Get());
}

void EditPlanView::NameChanged(const std::string& name) {
    if (IsBlank(name)) {
        nameTips.Show();
        ShowWordCount(0);
        // White space alone is replaced by empty text. The test for emptiness keeps this from
        // repeating without end should SetText report the change to this handler.
        if (!name.empty()) nameField->SetText("");
        return;
    }
    nameTips.Hide();
    ShowWordCount(CodePoints(name));
}

void EditPlanView::ShowWordCount(int length) {
    nameWordCountStr.clear();
    // Five characters with a limit of 20 read "5/20".
    nameWordCountStr.append(std::to_string(length)).append("/").append(std::to_string(nameLimit));
    nameWordCount->text = nameWordCountStr;
}

void EditPlanView::SwitchPlanStyleTips(Tip& tip, const std::string& text) {
    if (IsBlank(text))
        tip.Show();
    else
        tip.Hide();
}

void EditPlanView::SwitchCanvasGroup(CanvasGroup* group) {
    // A list that is still fading counts as open, so a press during the fade closes it.
    if (group->alpha != 0) {
        CloseDropdown(group);
        return;
    }
    Tweens::Kill(group);
    const Ref<CanvasGroup> opened = group;
    Tweens::Fade(group, 1, kFadeSeconds).OnComplete([opened] {
        if (opened) opened->interactable = opened->blocksRaycasts = true;
    });
}

void EditPlanView::CloseDropdown(CanvasGroup* group) {
    // An unfinished opening fade must be stopped first, because its completion would switch input
    // back on for a list that is closing. Input goes off at once, before the list has faded.
    Tweens::Kill(group);
    group->interactable = group->blocksRaycasts = false;
    Tweens::Fade(group, 0, kFadeSeconds);
}

void EditPlanView::Update() {
    // The list group is set only by ContentPage, so on the cover page, or without a plan, this
    // returns at once.
    if (!seriesListCanvasGroup || !Input::GetMouseButtonDown(0)) return;
    // The hit test covers the parent of the list, which is the whole field with its button. A
    // press on that button is thus left to its own click handler; closing here as well would
    // interfere with the toggle.
    for (CanvasGroup* group : {seriesListCanvasGroup.Get(), styleListCanvasGroup.Get()})
        if (group->alpha != 0 && !UIUtility::IsHit(group->GetTransform()->Parent()->GetSceneObject()))
            CloseDropdown(group);
}

void EditPlanView::Refill(Transform* list, int count) {
    // Runs backwards because each immediate removal shifts the later children down. The template
    // stays, as the new cells are copied from it.
    for (int i = list->ChildCount() - 1; i >= 0; --i)
        if (SceneObject* cell = list->GetChild(i)->GetSceneObject(); cell->Name() != "Template")
            Object::DestroyNow(cell);
    // The vector only conveys how many cells to make; its zeros mean nothing, and a cell finds its
    // content through the index it is given.
    UIUtility::InstantiateListTemplate(
        std::vector<int>(static_cast<size_t>(count)), list->Find<SceneObject>("Template"), true, kDropdownCellSpacing,
        true, [](int index, SceneObject* cell) { cell->Get<EditPlanViewCallBack>()->ScrollCellIndex(index); });
}

void EditPlanView::SelectSeries(int index) {
    // Closed before any check, so choosing the current series again just closes the list and keeps
    // the category and tags.
    CloseDropdown(seriesListCanvasGroup.Get());
    const auto& all = ConfigHelper::Content().StyleSeries;
    // The index must refer to the same configuration list, in the same order, that filled the
    // cells.
    if (index < 0 || static_cast<size_t>(index) >= all.size()) return;
    const Models::StyleSeries& series = all[static_cast<size_t>(index)];
    if (selectedStyleSeries && selectedStyleSeries->Id == series.Id) return;
    selectedStyleSeries = series;
    seriesText->text = series.Name;
    SwitchPlanStyleTips(seriesTips, seriesText->text);
    styleText->text = "";
    SwitchPlanStyleTips(styleTips, styleText->text);
    // A category belongs to its series, so a new series clears it together with the chosen tags.
    // SaveContent then refuses to save until both are chosen again.
    selectedStyle.reset();
    UpdateStyleCategoryDropdown();
    ClearTagsContent();
    // The recommended tags of the category no longer chosen go.
    if (tagsLayout) StopCoroutine(tagsLayout);
    for (TagItem& entry : tagListItems) entry.Rect->GetSceneObject()->SetActive(false);
}

void EditPlanView::UpdateStyleCategoryDropdown() {
    // Needs a selected series, which both callers make sure of. The order is that of the
    // configuration, not of the series: categories 1, 2, 3, 4 with a series listing 4 and 2 give 2
    // and 4, so cell 0 selects category 2.
    stylesData.clear();
    for (const Models::StyleCategory& category : ConfigHelper::Content().StyleCategorys)
        if (std::find(selectedStyleSeries->Categorys.begin(), selectedStyleSeries->Categorys.end(), category.Id) !=
            selectedStyleSeries->Categorys.end())
            stylesData.push_back(category);
    Refill(styleLs.Get(), static_cast<int>(stylesData.size()));
}

void EditPlanView::SelectStyle(int index) {
    CloseDropdown(styleListCanvasGroup.Get());
    if (index < 0 || static_cast<size_t>(index) >= stylesData.size()) return;
    const Models::StyleCategory& category = stylesData[static_cast<size_t>(index)];
    // Choosing the same category again keeps the tags already chosen.
    if (selectedStyle && selectedStyle->Id == category.Id) return;
    selectedStyle = category;
    styleText->text = category.Name;
    SwitchPlanStyleTips(styleTips, styleText->text);
    // Chosen tags come from the previous category, so they return to the pool before the new
    // recommendations are laid out.
    ClearTagsContent();
    StartTagsList();
}

void EditPlanView::StartTagsList() {
    // Two layouts at once would place and hide the same buttons, so the earlier one is stopped
    // first.
    if (tagsLayout) StopCoroutine(tagsLayout);
    tagsLayout = StartCoroutine(UpdateTagsList());
}

// Places the recommended tags one after another in at most two rows beside the title. With a title
// 200 wide and 800 left, three tags of 300 go to x 350 and 690 at y -50; the third would reach
// 980, so it starts the second row at x 350, y -150.
Routine EditPlanView::UpdateTagsList() {
    // The widths below are read at the end of the frame, once layout has had a chance to set them.
    co_await WaitFrameEnd{};
    Transform* container = tagListTemplate->GetTransform()->Parent();
    const float titleWidth = container->Find<RectTransform>("Title")->GetRect().width;
    const float columnWidth = container->Find<RectTransform>("")->GetRect().width - titleWidth;
    float rowWidth = 0;
    int row = 1;
    for (TagItem& entry : tagListItems) entry.Rect->GetSceneObject()->SetActive(false);
    // A copy, because the selection can be changed or cleared while the routine waits between
    // tags.
    const std::vector<Models::StyleTag> tags = selectedStyle ? selectedStyle->Tags : std::vector<Models::StyleTag>{};
    for (size_t i = 0; i < tags.size(); ++i) {
        // Buttons from earlier categories are reused by position and new ones are made only when
        // there are too few, so the list grows to the longest set shown.
        if (i < tagListItems.size()) {
            tagListItems[i].Rect->GetSceneObject()->SetActive(true);
        } else {
            SceneObject* copy = Instantiate(tagListTemplate.Get(), container);
            copy->SetActive(true);
            // Keeps the position rather than the tag, so a reused button adds the tag of the
            // category selected when it is pressed. The range check covers a category with fewer
            // tags.
            copy->Get<Button>()->onClick.Subscribe([this, i] {
                if (selectedStyle && i < selectedStyle->Tags.size()) AddTagsItem(&selectedStyle->Tags[i]);
            });
            tagListItems.push_back(
                {0, copy->GetTransform()->Find<RectTransform>(""), copy->GetTransform()->Find<Text>("Text")});
        }
        TagItem& entry = tagListItems[i];
        entry.Text->text = tags[i].Name;
        FitToText(entry);
        // The button was just resized to its new text; its measured width is taken a frame end
        // later.
        co_await WaitFrameEnd{};
        const float width = entry.Rect->GetRect().width;
        if (rowWidth + width > columnWidth) {
            // A tag that would open a third row is hidden again, the user is told, and the
            // remaining tags are not placed.
            if (++row > 2) {
                entry.Rect->GetSceneObject()->SetActive(false);
                EventHelper::InfoTipsHandle(kNoRoomForTags);
                co_return;
            }
            rowWidth = 0;
        }
        // The x is the middle of the tag, hence the half width added to the left edge.
        entry.Rect->SetAnchoredPosition({titleWidth + rowWidth + width * 0.5f, 50 - 100 * static_cast<float>(row)});
        rowWidth += width + kTagSpacing;
    }
}

void EditPlanView::AddTagsItem(const Models::StyleTag* tag) {
    // An empty pool means that each slot is in use, so the number of slots is the limit on tags
    // and a further choice is ignored.
    if (!tag || tagsContentPool->ChildCount() == 0) return;
    // Compares chosen slots only, because a free slot still carries its set-up index or the id of
    // a tag removed earlier.
    for (const std::string& chosen : tagContentItems)
        if (tagsContentPoolItems.at(chosen).ID == tag->Id) return;
    Transform* slot = tagsContentPool->GetChild(0);
    const auto item = tagsContentPoolItems.find(slot->GetSceneObject()->Name());
    if (item == tagsContentPoolItems.end()) return;
    item->second.ID = tag->Id;
    item->second.Text->text = tag->Name;
    // Moving the slot out of the pool is what marks it as used; the next call then finds another
    // slot as the first child.
    slot->SetParent(tagsContent.Get(), KeepPose::Local);
    tagContentItems.push_back(item->first);
    LayoutChosenTags();
    SwitchTagTips();
}

void EditPlanView::RemoveTagsItem(const std::string& slotName) {
    const auto chosen = std::find(tagContentItems.begin(), tagContentItems.end(), slotName);
    if (chosen == tagContentItems.end()) return;
    // The entry stays in the map with its old id and text; AddTagsItem overwrites both when the
    // slot is used again.
    tagsContentPoolItems.at(slotName).Rect->SetParent(tagsContentPool.Get(), KeepPose::Local);
    tagContentItems.erase(chosen);
    LayoutChosenTags();
    SwitchTagTips();
}

void EditPlanView::ClearTagsContent() {
    // Takes the slots from the end, so nothing has to be laid out again as the row empties.
    while (!tagContentItems.empty()) {
        tagsContentPoolItems.at(tagContentItems.back()).Rect->SetParent(tagsContentPool.Get(), KeepPose::Local);
        tagContentItems.pop_back();
    }
    SwitchTagTips();
}

void EditPlanView::LayoutChosenTags() {
    float x = 0;
    for (const std::string& name : tagContentItems) {
        TagItem& item = tagsContentPoolItems.at(name);
        FitToText(item);
        item.Rect->SetAnchoredPosition({x, 0});
        // A name 104 wide gives a tag of 200, so the next one starts at 224.
        x += item.Rect->SizeDelta().x + kChosenTagSpacing;
    }
}

void EditPlanView::SwitchTagTips() {
    // The map keeps an entry for each slot wherever it currently sits, so this is the fixed total:
    // two tags chosen out of five slots read "2/5".
    const size_t slots = tagsContentPoolItems.size();
    if (!tagContentItems.empty())
        tagTips.Hide();
    else
        tagTips.Show();
    tagCountStr.clear();
    tagCountStr.append(std::to_string(tagContentItems.size())).append("/").append(std::to_string(slots));
    tagCount->text = tagCountStr;
}

void EditPlanView::SetPublic(bool value) {
    isPublic = value;
    publicSelectedIcon->SetActive(value);
    privateSelectedIcon->SetActive(!value);
}

void EditPlanView::SaveContent() {
    const std::string name = nameField->Text();
    // Returns without a message of its own; the tips beside the fields already show what is
    // missing. An id of 0 counts as not chosen.
    if (name.empty() || !selectedStyleSeries || selectedStyleSeries->Id == 0 || !selectedStyle ||
        selectedStyle->Id == 0 || tagContentItems.empty())
        return;
    // The ids are sent in the order in which the tags were chosen.
    std::vector<int> tagIds;
    for (const std::string& chosen : tagContentItems) tagIds.push_back(tagsContentPoolItems.at(chosen).ID);
    const int accessLevel = isPublic ? 1 : 0;
    if (plan->Id == -1) {
        EventHelper::StartWaitingHandle(kWaitingTips);
        StartCoroutine(
            CreateWithCover(name, selectedStyleSeries->Id, selectedStyle->Id, std::move(tagIds), accessLevel));
        return;
    }
    const Ref<EditPlanView> self = this;
    PlanHelper::ModifyPlanItem(
        [self] {
            if (self)
                self->AskForLogin([self] {
                    // Runs the whole save again after the login, so the values are read from the
                    // fields anew.
                    if (self) self->SaveContent();
                });
        },
        name, selectedStyleSeries->Id, selectedStyle->Id, tagIds, accessLevel,
        [self] {
            // The plans view is refreshed even if the dialog has gone by now, so this does not
            // depend on the Ref.
            if (PersonalPlansView* plans = UIManager::GetView<PersonalPlansView>()) plans->UpdatePlanDetails();
            if (self) self->Close();
        },
        nullptr);
}

// The arguments are taken by value because the routine goes on after SaveContent has returned,
// when references to its locals would no longer be valid.
Routine EditPlanView::CreateWithCover(std::string name, int seriesId, int categoryId, std::vector<int> tagIds,
                                      int accessLevel) {
    // The shot is taken while the cover scene is shown; the upload starts once the scene is gone, so
    // that hiding the dialog for a login cannot stop the routine with the cover scene still loaded.
    std::shared_ptr<Texture2D> shot;
    // The callback may write to the local shot by reference, since the routine's frame stays alive
    // while it waits for the environment. Without a camera the shot stays null and the plan is
    // created with a null cover.
    Routine environment = EnvironmentHelper::OpenCoverEnvironment([this, &shot] { shot = GetCoverTexture(); });
    co_await std::move(environment);
    const Ref<EditPlanView> self = this;
    PlanHelper::CreatePlan(
        [self] {
            if (self)
                self->AskForLogin([self] {
                    if (self) self->SaveContent();
                });
        },
        name, seriesId, categoryId, tagIds, accessLevel, shot.get(),
        [self] {
            if (self) self->CloseReturn();
        },
        nullptr);
}

// Poses the rig, captures and puts everything back within one call without waiting, so no frame is
// run with the camera in the cover pose.
std::shared_ptr<Texture2D> EditPlanView::GetCoverTexture() {
    Camera* camera = CameraHelper::Main.Get();
    if (!camera) return nullptr;
    Transform* view = camera->GetTransform();
    const Vector3 position = view->Position();
    const Quaternion rotation = view->Rotation();
    // The orbit rig frames the car round its centre; without it the camera is shot as it stands.
    auto* orbit = dynamic_cast<FollowRotationBehaviour*>(CameraHelper::Behaviour());
    const float distance = orbit ? orbit->distance : 0, desiredDistance = orbit ? orbit->desiredDistance : 0;
    const Vector2 angle = orbit ? orbit->Angle() : Vector2{};
    // The target's position is saved as well, because recentring the rig may move it.
    const Vector3 targetPosition = orbit && orbit->target ? orbit->target->Position() : Vector3{};
    if (orbit) {
        // Both distances are set so that the rig has nothing left to ease towards; the angle is
        // likewise applied without damping.
        orbit->distance = orbit->desiredDistance = kCoverDistance;
        orbit->EulerAnglesNonDamping({kCoverYaw, kCoverPitch});
        orbit->ResetCenterPoint();
    }
    std::shared_ptr<Texture2D> texture = CommonUtility::CaptureCamera(
        camera, {0, 0, static_cast<float>(kCoverWidth), static_cast<float>(kCoverHeight)}, true, nullptr);
    // The rig is restored before the camera's own transform, since setting the rig's angle may
    // move the camera.
    if (orbit) {
        orbit->distance = distance;
        orbit->desiredDistance = desiredDistance;
        orbit->EulerAnglesNonDamping(angle);
        if (orbit->target) orbit->target->SetPosition(targetPosition);
    }
    // The pose the rig had reached, which its damping may not have brought to its angle yet.
    view->SetPosition(position);
    view->SetRotation(rotation);
    return texture;
}

// --- cover page

void EditPlanView::CoverPage() {
    Transform* page = coverPage->GetTransform();
    coverFrame = page->Find<RectTransform>("CoverPic");
    coverImage = page->Find<RawImage>("CoverPic/RawImage");
    if (!plan->Thumb.empty()) {
        const Ref<EditPlanView> self = this;
        // The full-size picture is requested by dropping the thumbnail marker. If a new cover has
        // been shot before the download arrives, the download is discarded so that it cannot
        // replace the shot.
        WebTextureHelper::Load(
            WithoutThumb(plan->Thumb), GetSceneObject()->Name(),
            [self](std::shared_ptr<Texture2D> texture, bool) {
                if (self && texture && !self->coverChanged) self->ShowCover(std::move(texture));
            },
            nullptr, true, true, false);
    }
    page->Find<Text>("CoverPic/Update/Image/Text")->text = updateCoverLocalized.Text();
    page->Find<Button>("CoverPic/Update")->onClick.Subscribe([this] {
        if (!coverShot) coverShot = StartCoroutine(UpdateCover());
    });
    page->Find<Text>("Bottom/UnSave/Text")->text = notSaveLocalized.Text();
    page->Find<Text>("Bottom/Save/Text")->text = saveLocalized.Text();
    page->Find<Button>("Cancel")->onClick.Subscribe([this] { Close(); });
    page->Find<Button>("Bottom/UnSave")->onClick.Subscribe([this] { CloseReturn(); });
    page->Find<Button>("Bottom/Save")->onClick.Subscribe([this] { SaveCover(); });
    FadeIn(coverPage.Get());
}

void EditPlanView::ShowCover(std::shared_ptr<Texture2D> texture) {
    const Rect frame = coverFrame->GetRect();
    const Vector2 size = VehicleBrandsViewCallBack::FitInside(
        {static_cast<float>(texture->Width()), static_cast<float>(texture->Height())}, {frame.width, frame.height});
    auto* rect = coverImage->GetTransform()->Find<RectTransform>("");
    rect->SetSizeDelta(size);
    // The image gets its own share of the texture before the pointer is moved into cover, which
    // keeps it for SaveCover. The changed flag is not set here, because a downloaded cover passes
    // through as well.
    coverImage->texture = texture;
    coverImage->color.a = 1;
    cover = std::move(texture);
}

Routine EditPlanView::UpdateCover() {
    Routine environment = EnvironmentHelper::OpenCoverEnvironment([this] {
        // A failed shot leaves the displayed cover and the flag as they were, so SaveCover does
        // not treat it as a change.
        if (std::shared_ptr<Texture2D> shot = GetCoverTexture()) {
            ShowCover(std::move(shot));
            coverChanged = true;
        }
    });
    co_await std::move(environment);
}

void EditPlanView::SaveCover() {
    const Ref<EditPlanView> self = this;
    PlanHelper::ModifyPlanItem(
        [self] {
            if (self)
                self->AskForLogin([self] {
                    if (self) self->SaveCover();
                });
        },
        coverChanged ? cover.get() : nullptr,
        [self] {
            if (!self) return;
            // Saving the cover also leaves the hub, unlike saving metadata of an existing plan,
            // which only closes the dialog. The plans view is looked up after that return and its
            // entry is updated only for a new cover.
            if (UIManager::CurrentView) UIManager::CurrentView->Return();
            if (PersonalPlansView* plans = UIManager::GetView<PersonalPlansView>(); plans && self->coverChanged)
                plans->UpdateCallBackItemCover(self->cover);
            self->Close();
        });
}
