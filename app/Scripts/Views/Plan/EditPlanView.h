// The plan dialog on the top layer: the server metadata of a plan (name, style series and category,
// tags, public or private) before it is created on the server or when it is changed later, and a new
// cover for a saved plan that is left from the customisation hub.
//
// Two pages, each a canvas group that starts hidden: "ContentPage" for the metadata and "CoverPage"
// for the cover. The model is the plan entry to edit (a std::shared_ptr<Models::PlanItem>); none
// means the current plan.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Event.h"
#include "engine/Localization.h"
#include "engine/RectTransform.h"
#include "engine/Render/Texture.h"
#include "engine/Routine.h"
#include "engine/Tween.h"
#include "engine/UI/CanvasGroup.h"
#include "engine/UI/InputField.h"
#include "engine/UI/RawImage.h"
#include "engine/UI/Text.h"
#include "UIExtensions/ViewBehaviour.h"
#include "Web/Models/PlanItem.h"
#include "Web/Models/StyleCategory.h"
#include "Web/Models/StyleSeries.h"

class EditPlanView : public ViewBehaviour {
public:
    ENGINE_COMPONENT(EditPlanView)

    // A chosen tag, a free tag slot or a recommended tag.
    struct TagItem {
        int ID = 0;  // the tag id while chosen; the slot's pool index at set-up
        engine::Ref<engine::RectTransform> Rect;
        engine::Ref<engine::Text> Text;
    };

    // A plan entry becomes the plan edited (and the current plan); none edits the current plan;
    // anything else closes the dialog.
    void PassValue(const ViewModel& model) override;

    // Called by the drop-down cells: an index into the web configuration's series, or into StylesData.
    void SelectSeries(int index);
    void SelectStyle(int index);
    const std::vector<Models::StyleCategory>& StylesData() const { return stylesData; }

    // The cover shot, 1920 × 1080: the orbit rig turned to yaw 230 and pitch 0 at 6.5 from the car's
    // centre; afterwards the camera and its rig are where they were.
    std::shared_ptr<engine::Texture2D> GetCoverTexture();

    // Leaves without saving: the hub below returns when the dialog was opened over it; the dialog closes.
    void CloseReturn();

    // --- terms
    engine::LocalizedString editTitleLocalized{"CS/EditPlanView/方案编辑"};
    engine::LocalizedString nameTitleLocalized{"CS/EditPlanView/方案名称"};
    engine::LocalizedString nameTipsLocalized{"CS/EditPlanView/方案名称不能为空"};
    engine::LocalizedString seriesTitleLocalized{"CS/EditPlanView/系列分类"};
    engine::LocalizedString seriesTipsLocalized{"CS/EditPlanView/请选择系列"};
    engine::LocalizedString styleTitleLocalized{"CS/EditPlanView/风格分类"};
    engine::LocalizedString styleTipsLocalized{"CS/EditPlanView/请选择风格"};
    engine::LocalizedString tagTitleLocalized{"CS/EditPlanView/方案标签"};
    engine::LocalizedString tagTipsLocalized{"CS/EditPlanView/准确的标签将有利于您的方案被推荐"};
    engine::LocalizedString tagListTitleLocalized{"CS/EditPlanView/推荐标签"};
    engine::LocalizedString permissionsTitleLocalized{"CS/EditPlanView/方案权限"};
    engine::LocalizedString publicLocalized{"CS/EditPlanView/方案公开"};
    engine::LocalizedString privateLocalized{"CS/EditPlanView/方案私用"};
    engine::LocalizedString notSaveLocalized{"CS/EditPlanView/不保存"};
    engine::LocalizedString saveLocalized{"CS/EditPlanView/保存"};
    engine::LocalizedString updateCoverLocalized{"CS/EditPlanView/更新封面"};

    // --- state
    bool exitableView = false;  // opened over the customisation hub: leaving without saving leaves it too
    std::shared_ptr<Models::PlanItem> plan;

protected:
    void Start() override;
    void Update() override;
    void OnDisable() override;

private:
    // An error tip that fades in when shown and out (then inactive) when hidden.
    struct Tip {
        engine::Ref<engine::Text> text;
        engine::Tween fadingOut;
        void Show();
        void Hide();
    };

    void ContentPage();
    void CoverPage();
    static void FadeIn(engine::CanvasGroup* page);

    // --- content page
    void NameChanged(const std::string& name);
    void ShowWordCount(int length);
    // The tip of a field follows its text: shown while the text is blank.
    static void SwitchPlanStyleTips(Tip& tip, const std::string& text);
    // Opens a closed drop-down, closes an open one.
    void SwitchCanvasGroup(engine::CanvasGroup* group);
    void CloseDropdown(engine::CanvasGroup* group);
    static void Refill(engine::Transform* list, int count);
    void UpdateStyleCategoryDropdown();
    void StartTagsList();
    engine::Routine UpdateTagsList();
    void AddTagsItem(const Models::StyleTag* tag);
    void RemoveTagsItem(const std::string& slotName);
    void ClearTagsContent();
    void SwitchTagTips();
    // Lays the chosen tags out in a row in the order chosen.
    void LayoutChosenTags();
    void SetPublic(bool value);
    // The content page's Save: nothing unless name, series, category and a tag are given.
    void SaveContent();
    engine::Routine CreateWithCover(std::string name, int seriesId, int categoryId, std::vector<int> tagIds,
                                    int accessLevel);

    // --- cover page
    void ShowCover(std::shared_ptr<engine::Texture2D> texture);
    engine::Routine UpdateCover();
    void SaveCover();

    // Hides the dialog under the login view; a login retries the save, closing the login shows the
    // dialog again.
    void AskForLogin(engine::Action<> retry);

    // --- content page widgets
    engine::Ref<engine::CanvasGroup> contentPage, coverPage;
    engine::Ref<engine::InputField> nameField;
    Tip nameTips;
    engine::Ref<engine::Text> nameWordCount;
    std::string nameWordCountStr;
    int nameLimit = 0;
    engine::Ref<engine::Text> seriesText;
    Tip seriesTips;
    engine::Ref<engine::CanvasGroup> seriesListCanvasGroup;
    engine::Ref<engine::Transform> seriesLs;
    std::optional<Models::StyleSeries> selectedStyleSeries;
    engine::Ref<engine::Text> styleText;
    Tip styleTips;
    engine::Ref<engine::CanvasGroup> styleListCanvasGroup;
    engine::Ref<engine::Transform> styleLs;
    std::optional<Models::StyleCategory> selectedStyle;
    std::vector<Models::StyleCategory> stylesData;
    engine::Ref<engine::SceneObject> tagListTemplate;
    std::vector<TagItem> tagListItems;
    std::vector<std::string> tagContentItems;  // names of the chosen slots, in the order chosen
    engine::Ref<engine::Transform> tagsContent, tagsContentPool;
    std::map<std::string, TagItem> tagsContentPoolItems;
    Tip tagTips;
    engine::Ref<engine::Text> tagCount;
    std::string tagCountStr;
    engine::Ref<engine::SceneObject> publicSelectedIcon, privateSelectedIcon;
    bool isPublic = false;
    engine::RoutineHandle tagsLayout;

    // --- cover page widgets
    engine::Ref<engine::RectTransform> coverFrame;
    engine::Ref<engine::RawImage> coverImage;
    std::shared_ptr<engine::Texture2D> cover;
    bool coverChanged = false;
    engine::RoutineHandle coverShot;  // a new cover being shot; pressing again meanwhile does nothing
};
