// The help overlay of the customisation screens: a two-level foldable menu of customisation topics
// whose entries come from the server's tutorial content (found by fixed style codes), and one page
// shown at a time for the chosen entry (a picture, a cached or streamed video, or a text) in a page
// area that each page's own button enlarges to a 16:9 box and restores.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/Math.h"
#include "engine/RectTransform.h"
#include "engine/Tween.h"
#include "engine/UI/Button.h"
#include "engine/UI/RawImage.h"
#include "engine/UI/Text.h"
#include "engine/Video/VideoPlayer.h"
#include "UIExtensions/ViewBehaviour.h"
#include "Web/Models/Detail.h"

class TutorialDetailView : public ViewBehaviour {
public:
    ENGINE_COMPONENT(TutorialDetailView)
    void SerializeFields(engine::FieldVisitor& v) override;

    // One page and its parts.
    struct ShowPage {
        engine::Ref<engine::RectTransform> rect;
        engine::Ref<engine::Button> button;
        engine::Ref<engine::SceneObject> videoBuffer;
        engine::Ref<engine::Text> bufferText;
        engine::Ref<engine::SceneObject> content;
        engine::Ref<engine::Text> contentText;
        engine::Ref<engine::RawImage> picture;
        engine::Ref<engine::VideoPlayer> videoPlayer;
        engine::Ref<engine::RawImage> videoPicture;
        int contentId = 0;  // the tutorial content the page's detail belongs to, which names its cached file
    };

    static constexpr float kGroupWidth = 460;
    static constexpr float kRowOne = 150, kRowTwo = 100;
    static constexpr float kMenuRow = 165;  // a level-one row of the menu column

    // Fits the image's texture inside w x h, on the vertical centre line when the box is relatively wider
    // than the texture, else on the horizontal one, moving there in 0.2 s; nothing without a texture.
    static void SetAspectRatio(engine::Vector2 size, engine::RawImage* image);

    void UnfoldOne(engine::SceneObject* group, float width);
    void FoldOne(engine::SceneObject* group);
    void UnfoldTwo(engine::SceneObject* group, float width);
    void FoldTwo(engine::SceneObject* group);
    // Makes the entries and pages of the style code's tutorial content once; a group without content
    // stays unfilled, so that a later press tries again.
    void SpawnItem(bool& flag, const std::string& styleCode, engine::SceneObject* entryTemplate);
    // Shows page n (an entry's click).
    void ShowPageAt(int n);
    // Moves page n between the page area and the enlarged area (the page's own click).
    void Enlarge(int n);
    // The eased height of an open group; 0 for one never opened.
    float HeightOf(const engine::SceneObject* group) const;

    std::vector<ShowPage> showPages;
    std::vector<Models::Detail> showDetails;
    int index = 0;
    int lastIndex = -1;
    engine::Ref<engine::SceneObject> unfoldObjOne, unfoldObjTwo;
    float heightOne = 0, heightTwo = 0;

    engine::Ref<engine::Button> close, color, lighting, wheel, exterior, interior, performance;
    engine::Ref<engine::SceneObject> colorSub, lightSub, wheelSub, exteriorSub, interiorSub, performanceSub;
    engine::Ref<engine::RectTransform> normalPlane, expandPlane;
    engine::Ref<engine::SceneObject> showTemplate;

protected:
    void Awake() override;
    void Start() override;
    void LateUpdate() override;

private:
    // The fifteen entry groups: a group under its level-one group, its style code and its fill flag.
    struct EntryGroup {
        std::string code;
        engine::Ref<engine::SceneObject> list;  // the level-two group, or the level-one group itself
        engine::Ref<engine::Button> button;     // its level-two button; none for a level-one group's own
        bool filled = false;
    };
    void BindLevelOne(engine::Button* button, engine::SceneObject* group);
    EntryGroup* EntriesOf(const engine::SceneObject* list);
    // Folds the open group of a level (fold) and opens the group asked for unless it was the open one;
    // whether it opened.
    bool SwitchOpen(engine::Ref<engine::SceneObject>& open, engine::SceneObject* group, float width, float height,
                    void (TutorialDetailView::*fold)(engine::SceneObject*));
    void EaseHeight(engine::SceneObject* group, float to, float seconds, std::function<void()> done = {});
    void HidePage(int n);
    void FillPage(int n);
    void ShowVideo(int n);
    engine::Vector2 AreaSize(const engine::RectTransform* area) const;
    // Stacks the menu column's shown rows from the top, each open group by its eased height.
    void LayoutMenu();
    float LayoutList(engine::RectTransform* list, float slot) const;

    std::vector<EntryGroup> groups;
    std::map<const engine::SceneObject*, float> heights, widths;
    std::map<const engine::SceneObject*, engine::Tween> tweens;
    engine::Ref<engine::RectTransform> menu;  // the parent of the level-one buttons and groups
};
