/*
 * Creates menu entries and their pages on the first press of a group that has content. Start
 * gathers the entry groups and binds the buttons; a press first lets SpawnItem fill the group,
 * then unfolds it, since the open height depends on the entries just made. Entry n, showDetails[n]
 * and showPages[n] share one number, which the click handlers capture. Folding eases the numbers
 * in heights, and LateUpdate turns them into row positions. FillPage loads a page's content when
 * the page is opened, and a video first starts through prepareCompleted.
 */
#include "Views/Plan/TutorialDetailView.h"

#include <algorithm>
#include <cmath>
#include <span>

#include "Helper/BundleHelper.h"
#include "Helper/CacheHelper.h"
#include "Helper/ConfigHelper.h"
#include "Helper/WebTextureHelper.h"
#include "engine/Screen.h"
#include "engine/SceneObject.h"
#include "engine/Template.h"
#include "UIExtensions/UIManager.h"

using namespace engine;

ENGINE_REGISTER_COMPONENT(TutorialDetailView)

namespace {
// The two fold steps add up to kOpenSeconds (0.1 + 0.15 = 0.25), so closing a level-one group
// takes the same time with or without an open level-two group.
constexpr float kOpenSeconds = 0.25f, kFoldTwoFirst = 0.1f, kFoldOneAfter = 0.15f, kPageSeconds = 0.2f;
constexpr float kExpandMargin = 50, kWide = 16.0f / 9.0f;
// Detail types that get a picture or a video player; any other value is shown as text.
constexpr int kPicture = 2, kCachedVideo = 3, kStreamedVideo = 4;

// Gives null for a transform that is not a RectTransform; LayoutList skips such rows.
RectTransform* RectOf(Transform* t) { return dynamic_cast<RectTransform*>(t); }

// Counts direct children only. The open heights are this count times a row height, so it has to
// run after SpawnItem has added its entries.
int ActiveChildren(const SceneObject* group) {
    int count = 0;
    for (int i = 0; i < group->GetTransform()->ChildCount(); ++i)
        count += group->GetTransform()->GetChild(i)->GetSceneObject()->ActiveSelf();
    return count;
}

// The level-two groups: button and group names under their level-one group, with their style codes.
struct LevelTwo {
    // Names the button; with "Sub" added it names the list, so CarBody goes with CarBodySub.
    const char* name;
    // Matched against RimStyle::Code; the Id of the style found then selects the tutorial content.
    const char* code;
};
constexpr LevelTwo kColor[] = {{"CarBody", "Video_Color_CarBody"},
                               {"CarWindow", "Video_Color_CarWindow"},
                               {"LampShell", "Video_Color_LampShell"},
                               {"Decal", "Video_Color_Decal"}};
constexpr LevelTwo kWheel[] = {
    {"Rim", "Video_Wheel_Rim"}, {"Tire", "Video_Wheel_Tire"}, {"AddOns", "Video_Wheel_AddOns"}};
constexpr LevelTwo kExterior[] = {{"Kit", "Video_Exterior_Kit"}, {"Optional", "Video_Exterior_Optional"}};
constexpr LevelTwo kPerformance[] = {{"Suspension", "Video_Performance_Suspension"},
                                     {"Brake", "Video_Performance_Brake"},
                                     {"Exhaust", "Video_Performance_Exhaust"},
                                     {"DrivingForce", "Video_Performance_DrivingForce"}};
}  // namespace

void TutorialDetailView::SerializeFields(FieldVisitor& v) {
    v("close", close);
    v("color", color);
    v("colorSub", colorSub);
    v("lighting", lighting);
    v("lightSub", lightSub);
    v("wheel", wheel);
    v("wheelSub", wheelSub);
    v("exterior", exterior);
    v("exteriorSub", exteriorSub);
    v("interior", interior);
    v("interiorSub", interiorSub);
    v("performance", performance);
    v("performanceSub", performanceSub);
    v("normalPlane", normalPlane);
    v("expandPlane", expandPlane);
    v("showTemplate", showTemplate);
}

// --- creation and binding

void TutorialDetailView::Awake() {
    // Both lists are emptied together with index, because the next entry number must equal the
    // size of each list.
    showPages.clear();
    showDetails.clear();
    index = 0;
    lastIndex = -1;
    // The column is reached through the color button; without that button menu stays null and
    // LayoutMenu does nothing.
    if (color) menu = RectOf(color->GetTransform()->Parent());
    if (expandPlane && UIManager::Root()) {
        const Rect root = UIManager::Root()->GetRect();
        // The screen's proportion decides which side limits the 16:9 box. On a 5:4 screen with a
        // root 1000 wide, the box is 950 x 534.375; on a wider screen than 16:9 with a root 900
        // high, it is about 1511 x 850. The height is kept at 1 or more to avoid a division by
        // zero.
        const float screen = static_cast<float>(Screen::Width()) / static_cast<float>(std::max(1, Screen::Height()));
        if (screen <= kWide)
            expandPlane->SetSizeDelta({root.width - kExpandMargin, (root.width - kExpandMargin) / kWide});
        else
            expandPlane->SetSizeDelta({(root.height - kExpandMargin) * kWide, root.height - kExpandMargin});
    }
}

void TutorialDetailView::Start() {
    if (close) close->onClick.Subscribe([this] { Close(); });
    // A null button marks a level-one list that holds entries itself; BindLevelOne fills these two
    // on the level-one press.
    groups.push_back({"Video_Light", lightSub, nullptr});
    groups.push_back({"Video_Interior", interiorSub, nullptr});
    const std::pair<SceneObject*, std::span<const LevelTwo>> levelTwo[] = {
        {colorSub, kColor}, {wheelSub, kWheel}, {exteriorSub, kExterior}, {performanceSub, kPerformance}};
    for (const auto& [parent, rows] : levelTwo) {
        if (!parent) continue;
        for (const LevelTwo& row : rows) {
            Transform* t = parent->GetTransform();
            // Both lookups are optional, and a topic is left out unless its button and its list
            // are both there.
            auto* button = t->Find<Button>(row.name, Lookup::Optional);
            auto* list = t->Find<SceneObject>(std::string(row.name) + "Sub", Lookup::Optional);
            if (button && list) groups.push_back({row.code, list, button});
        }
    }
    BindLevelOne(color, colorSub);
    BindLevelOne(lighting, lightSub);
    BindLevelOne(wheel, wheelSub);
    BindLevelOne(exterior, exteriorSub);
    BindLevelOne(interior, interiorSub);
    BindLevelOne(performance, performanceSub);
    for (EntryGroup& group : groups) {
        if (!group.button) continue;
        // The handler keeps the list and looks its group up at the press, so it holds no reference
        // into the groups vector.
        const Ref<SceneObject> list = group.list;
        group.button->onClick.Subscribe([this, list] {
            EntryGroup* entries = EntriesOf(list);
            if (!entries) return;
            // Filling comes before unfolding because UnfoldTwo counts the shown children: three
            // shown entries give a height of 3 x 100 = 300.
            SpawnItem(entries->filled, entries->code, list->GetTransform()->Find<SceneObject>("Template"));
            UnfoldTwo(list, kGroupWidth);
        });
    }
}

void TutorialDetailView::BindLevelOne(Button* button, SceneObject* group) {
    if (!button || !group) return;
    const Ref<SceneObject> list(group);
    button->onClick.Subscribe([this, list] {
        if (!list) return;
        // A level-one group holding entries directly fills them first.
        if (EntryGroup* entries = EntriesOf(list); entries && !entries->button)
            SpawnItem(entries->filled, entries->code, list->GetTransform()->Find<SceneObject>("Template"));
        UnfoldOne(list, kGroupWidth);
    });
}

// Returns null for a list that holds level-two groups instead of entries, such as colorSub. The
// pointer leads into groups, which grows in Start, so it must not be kept across a push_back.
TutorialDetailView::EntryGroup* TutorialDetailView::EntriesOf(const SceneObject* list) {
    const auto found =
        std::find_if(groups.begin(), groups.end(), [list](const EntryGroup& g) { return g.list.Get() == list; });
    return found == groups.end() ? nullptr : &*found;
}

// --- menu folding

float TutorialDetailView::HeightOf(const SceneObject* group) const {
    const auto found = heights.find(group);
    return found == heights.end() ? 0 : found->second;
}

void TutorialDetailView::EaseHeight(SceneObject* group, float to, float seconds, std::function<void()> done) {
    // The group's earlier ease is stopped first, or two eases would write the same height. The new
    // one starts from the current height, so a group caught halfway turns round without a jump.
    tweens[group].Kill();
    const Ref<SceneObject> target(group);
    Tween tween = Tweens::To(HeightOf(group), to, seconds, [this, target](float h) {
                      // Writes the number alone; LayoutList applies it to the row on its next
                      // pass.
                      if (target) heights[target.Get()] = h;
                  }).SetTarget(this);
    if (done) tween.OnComplete(std::move(done));
    tweens[group] = tween;
}

bool TutorialDetailView::SwitchOpen(Ref<SceneObject>& open, SceneObject* group, float width, float height,
                                    void (TutorialDetailView::*fold)(SceneObject*)) {
    // Compared before folding, because the fold's completion clears this same reference.
    const bool wasOpen = open.Get() == group;
    if (open) (this->*fold)(open);
    if (wasOpen) return false;
    // The old group may still be folding here. Its completion clears the reference only if it
    // still names the old group, so the new one set here survives.
    open = group;
    // The group must be active before its height matters, as LayoutList skips inactive rows.
    group->SetActive(true);
    widths[group] = width;
    EaseHeight(group, height, kOpenSeconds);
    return true;
}

void TutorialDetailView::UnfoldOne(SceneObject* group, float width) {
    // Four shown children give 4 x 150 = 600. The value is kept, because the level-two methods add
    // to it and return to it.
    heightOne = kRowOne * static_cast<float>(ActiveChildren(group));
    SwitchOpen(unfoldObjOne, group, width, heightOne, &TutorialDetailView::FoldOne);
}

void TutorialDetailView::FoldOne(SceneObject* group) {
    const Ref<SceneObject> one(group);
    // Deactivation waits for the end of the ease, so that the group stays visible while it
    // shrinks.
    auto folded = [this, one] {
        if (!one) return;
        one->SetActive(false);
        if (unfoldObjOne.Get() == one.Get()) unfoldObjOne = nullptr;
    };
    // With a level-two group open, the inner list closes first and its completion starts the outer
    // one. Both are held as Refs and tested again, since either may be gone by then.
    if (unfoldObjTwo) {
        const Ref<SceneObject> two = unfoldObjTwo;
        EaseHeight(two, 0, kFoldTwoFirst, [this, one, two, folded] {
            if (two) two->SetActive(false);
            if (unfoldObjTwo.Get() == two.Get()) unfoldObjTwo = nullptr;
            if (one) EaseHeight(one, 0, kFoldOneAfter, folded);
        });
    } else {
        EaseHeight(group, 0, kOpenSeconds, folded);
    }
    // The page on show goes with the group. Setting lastIndex to -1 lets the same entry open it
    // again, as ShowPageAt ignores the number in lastIndex.
    if (lastIndex >= 0) {
        HidePage(lastIndex);
        lastIndex = -1;
    }
}

void TutorialDetailView::UnfoldTwo(SceneObject* group, float width) {
    heightTwo = kRowTwo * static_cast<float>(ActiveChildren(group));
    // When another level-two group was open, FoldTwo has just started easing the level-one group
    // back to heightOne. This ease replaces that one and makes room for the new list: 600 + 300 =
    // 900.
    if (SwitchOpen(unfoldObjTwo, group, width, heightTwo, &TutorialDetailView::FoldTwo) && unfoldObjOne)
        EaseHeight(unfoldObjOne, heightOne + heightTwo, kOpenSeconds);
}

void TutorialDetailView::FoldTwo(SceneObject* group) {
    // The outer group shrinks to its own rows in the same time as the inner list closes, so the
    // rows below move up with it.
    if (unfoldObjOne) EaseHeight(unfoldObjOne, heightOne, kOpenSeconds);
    const Ref<SceneObject> two(group);
    EaseHeight(group, 0, kOpenSeconds, [this, two] {
        if (!two) return;
        two->SetActive(false);
        if (unfoldObjTwo.Get() == two.Get()) unfoldObjTwo = nullptr;
    });
}

// --- entries and pages

void TutorialDetailView::SpawnItem(bool& flag, const std::string& styleCode, SceneObject* entryTemplate) {
    // The flag is set at the very end, so an early return leaves the group open to another
    // attempt, while a filled group never gets its entries twice.
    if (flag || !entryTemplate || !showTemplate) return;
    const auto& styles = ConfigHelper::RimStyles();
    const auto style = std::find_if(styles.begin(), styles.end(),
                                    [&styleCode](const Models::RimStyle& s) { return s.Code == styleCode; });
    if (style == styles.end() || !ConfigHelper::Tutorials()) return;
    const Models::ProductContent* content = nullptr;
    // The first product with the style's Id is taken. The inner break leaves one loop only, hence
    // the second test after it.
    for (const Models::ProductBrand& brand : *ConfigHelper::Tutorials()) {
        for (const Models::ProductContent& product : brand.Products)
            if (product.Style == style->Id) {
                content = &product;
                break;
            }
        if (content) break;
    }
    if (!content || content->Details.empty()) return;
    for (const Models::Detail& detail : content->Details) {
        // The number is copied into the handlers below, since index moves on with each detail.
        // Every pass must add exactly one element to showDetails and one to showPages, or the
        // numbers would no longer match.
        const int n = index++;
        showDetails.push_back(detail);
        SceneObject* entry = Instantiate(entryTemplate, entryTemplate->GetTransform()->Parent());
        entry->SetName(std::to_string(n));
        entry->SetActive(true);
        if (auto* label = entry->GetTransform()->Find<Text>("Text", Lookup::Optional)) label->text = detail.Title;
        entry->Get<Button>()->onClick.Subscribe([this, n] { ShowPageAt(n); });

        // The page is made now but stays without its picture, video or text until FillPage runs
        // for it.
        SceneObject* page = Instantiate(showTemplate.Get(), showTemplate->GetTransform()->Parent());
        page->SetName(std::to_string(n));
        Transform* t = page->GetTransform();
        ShowPage shown{RectOf(t),
                       page->Get<Button>(),
                       t->Find<SceneObject>("VideoBuffer"),
                       t->Find<Text>("VideoBuffer/Text"),
                       t->Find<SceneObject>("Content"),
                       t->Find<Text>("Content"),
                       t->Find<RawImage>("Picture"),
                       t->Find<VideoPlayer>("Video"),
                       t->Find<RawImage>("Video"),
                       content->Id};
        // Switches on the one part that fits the detail's type; Enlarge later reads these active
        // flags to tell which image to fit.
        switch (detail.Type) {
            case kPicture: shown.picture->GetSceneObject()->SetActive(true); break;
            case kCachedVideo:
                shown.videoPlayer->GetSceneObject()->SetActive(true);
                shown.videoBuffer->SetActive(true);
                break;
            case kStreamedVideo: shown.videoPlayer->GetSceneObject()->SetActive(true); break;
            default: shown.content->SetActive(true); break;
        }
        shown.button->onClick.Subscribe([this, n] { Enlarge(n); });
        // Subscribed before FillPage can call Prepare, so the completion is not missed.
        shown.videoPlayer->prepareCompleted.Subscribe([this, n] { ShowVideo(n); });
        showPages.push_back(shown);
    }
    flag = true;
}

void TutorialDetailView::HidePage(int n) {
    // A copy, because the completion runs later and showPages may have grown and moved its
    // elements by then.
    const ShowPage page = showPages[static_cast<size_t>(n)];
    Tweens::Kill(page.rect.Get());
    Tweens::Scale(page.rect.Get(), {0, 0, 0}, kPageSeconds).SetTarget(page.rect.Get()).OnComplete([page] {
        // The video is paused and keeps its URL, so FillPage can simply resume it when the page is
        // opened again.
        if (page.videoPlayer && page.videoPlayer->IsPlaying()) page.videoPlayer->Pause();
        if (page.rect) page.rect->GetSceneObject()->SetActive(false);
    });
}

void TutorialDetailView::ShowPageAt(int n) {
    // Pressing the entry of the page on show does nothing, and a number outside showPages is
    // ignored.
    if (n == lastIndex || n < 0 || n >= static_cast<int>(showPages.size())) return;
    if (lastIndex >= 0) HidePage(lastIndex);
    const ShowPage& page = showPages[static_cast<size_t>(n)];
    Tweens::Kill(page.rect.Get());
    page.rect->GetSceneObject()->SetActive(true);
    // Scaling starts from zero, and the content is requested once the page has reached full size.
    page.rect->SetLocalScale({0, 0, 0});
    Tweens::Scale(page.rect.Get(), {1, 1, 1}, kPageSeconds).SetTarget(page.rect.Get()).OnComplete([this, n] {
        lastIndex = n;
        FillPage(n);
    });
}

Vector2 TutorialDetailView::AreaSize(const RectTransform* area) const {
    const Rect rect = area->GetRect();
    return {rect.width, rect.height};
}

void TutorialDetailView::FillPage(int n) {
    const ShowPage& page = showPages[static_cast<size_t>(n)];
    const Models::Detail& detail = showDetails[static_cast<size_t>(n)];
    VideoPlayer* player = page.videoPlayer.Get();
    switch (detail.Type) {
        case kPicture: {
            // A page opened again keeps the picture it already has, so no second load is started.
            if (page.picture->texture) return;
            const Ref<RawImage> picture = page.picture;
            const Vector2 size = AreaSize(normalPlane);
            WebTextureHelper::Load(
                detail.Content, GetSceneObject()->Name(),
                [picture, size](std::shared_ptr<Texture2D> texture, bool) {
                    if (!picture || !texture) return;
                    picture->texture = std::move(texture);
                    SetAspectRatio(size, picture.Get());
                },
                nullptr, true, true, false);
            return;
        }
        case kCachedVideo: {
            // A URL is set once the file has been fetched, so its presence means that playing can
            // go on without a download.
            if (!player->Url().empty()) {
                player->Play();
                return;
            }
            const Ref<Text> buffer = page.bufferText;
            // Progress calls build the label from this saved text instead of the label's current
            // one, so percentages do not pile up within a download: a fraction of 0.456 gives the
            // saved text followed by 46%.
            const std::string tip = buffer ? buffer->text : std::string();
            const Ref<VideoPlayer> ready(player);
            StartCoroutine(BundleHelper::PreDownload(
                detail.Content, CacheHelper::GetCacheName(AssetType::Tutorials, page.contentId, detail.Content, -1),
                [buffer, tip](float fraction) {
                    if (buffer)
                        buffer->text = tip + std::to_string(static_cast<int>(std::lround(fraction * 100))) + "%";
                },
                [ready](const std::string& path) {
                    if (!ready) return;
                    // Preparing the local file raises prepareCompleted, which leads to ShowVideo
                    // and starts playback.
                    ready->SetUrl("file://" + path);
                    ready->Prepare();
                },
                true));
            return;
        }
        case kStreamedVideo:
            // The first opening prepares the stream and leaves the start to ShowVideo; later
            // openings play directly.
            if (player->Url().empty()) {
                player->SetUrl(detail.Content);
                player->Prepare();
            } else {
                player->Play();
            }
            return;
        default:
            if (page.contentText->text.empty()) page.contentText->text = detail.Content;
    }
}

void TutorialDetailView::ShowVideo(int n) {
    const ShowPage& page = showPages[static_cast<size_t>(n)];
    page.videoPlayer->Play();
    // The texture has to be assigned before SetAspectRatio, which returns at once for an image
    // without one.
    page.videoPicture->texture = page.videoPlayer->GetTexture();
    SetAspectRatio(AreaSize(normalPlane), page.videoPicture);
    Tweens::Fade(page.videoPicture.Get(), 1, kPageSeconds);
}

void TutorialDetailView::Enlarge(int n) {
    const ShowPage& page = showPages[static_cast<size_t>(n)];
    // The current parent tells the state: a page in expandPlane goes back to normalPlane, and any
    // other page is enlarged.
    RectTransform* area = page.rect->Parent() == expandPlane.Get() ? normalPlane.Get() : expandPlane.Get();
    page.rect->SetParent(area, KeepPose::Local);
    const Vector2 size = AreaSize(area);
    // Fits whichever image is active to the new area; a text page has neither and needs no
    // fitting.
    if (page.picture->GetSceneObject()->ActiveSelf())
        SetAspectRatio(size, page.picture);
    else if (page.videoPicture->GetSceneObject()->ActiveSelf())
        SetAspectRatio(size, page.videoPicture);
    Tweens::To(0.0f, 1.0f, kPageSeconds,
               [rect = page.rect, from = page.rect->SizeDelta(), at = page.rect->AnchoredPosition()](float t) {
                   if (!rect) return;
                   // Offset and size delta shrink to zero together: a delta of 200 is 100 at t =
                   // 0.5 and 0 at the end. Size delta is relative to the anchors, so with
                   // stretched anchors zero means filling the new area.
                   rect->SetSizeDelta(from * (1 - t));
                   rect->SetAnchoredPosition(at * (1 - t));
               })
        .SetTarget(page.rect.Get());
}

void TutorialDetailView::SetAspectRatio(Vector2 size, RawImage* image) {
    if (!image || !image->texture) return;
    const float tw = static_cast<float>(image->texture->Width()), th = static_cast<float>(image->texture->Height());
    // These sizes are divisors in the proportions below, so zero or negative ones end the call.
    if (tw <= 0 || th <= 0 || size.y <= 0) return;
    RectTransform* rect = RectOf(image->GetTransform());
    Vector2 anchorMin, anchorMax, target;
    // A 1000 x 1000 texture in a 1600 x 900 box takes the full height through its anchors and a
    // width of 900. A 1600 x 900 texture in a 900 x 900 box takes the full width and a height of
    // 506.25. The zero in target belongs to the stretched side.
    if (size.x / size.y >= tw / th) {
        anchorMin = {0.5f, 0};
        anchorMax = {0.5f, 1};
        target = {size.y * tw / th, 0};
    } else {
        anchorMin = {0, 0.5f};
        anchorMax = {1, 0.5f};
        target = {0, size.x * th / tw};
    }
    const Ref<RectTransform> moved(rect);
    Tweens::To(0.0f, 1.0f, kPageSeconds,
               [moved, fromMin = rect->AnchorMin(), fromMax = rect->AnchorMax(), fromSize = rect->SizeDelta(),
                anchorMin, anchorMax, target](float t) {
                   // The image may be destroyed while the ease is still running.
                   if (!moved) return;
                   moved->SetAnchorMin(fromMin + (anchorMin - fromMin) * t);
                   moved->SetAnchorMax(fromMax + (anchorMax - fromMax) * t);
                   moved->SetSizeDelta(fromSize + (target - fromSize) * t);
               })
        .SetTarget(rect);
}

// --- layout

// Rows advance by their slot (the menu column's by kMenuRow, a level-one group's by kRowOne, a level-two
// group's entries by kRowTwo), open groups by their eased height.
float TutorialDetailView::LayoutList(RectTransform* list, float slot) const {
    // Rows stack in child order, so a group opens below the row before it. With a button, a group
    // eased to 300 and another button in the menu, the tops are 0, -165 and -465.
    float top = 0;
    for (int i = 0; i < list->ChildCount(); ++i) {
        auto* row = RectOf(list->GetChild(i));
        if (!row || !row->GetSceneObject()->ActiveSelf()) continue;
        row->SetAnchoredPosition({0, -top});
        // A group enters heights with its first ease; plain buttons and entries are not in the map
        // and take the fixed slot.
        if (heights.contains(row->GetSceneObject())) {
            const float height = HeightOf(row->GetSceneObject());
            const auto width = widths.find(row->GetSceneObject());
            row->SetSizeDelta({width == widths.end() ? kGroupWidth : width->second, height});
            // Children of the menu column's groups are level-one rows, and anything deeper is an
            // entry row. The returned height is ignored, since the eased height decides how much
            // room the group takes.
            LayoutList(row, list == menu.Get() ? kRowOne : kRowTwo);
            top += height;
        } else {
            top += slot;
        }
    }
    return top;
}

void TutorialDetailView::LayoutMenu() {
    if (menu) LayoutList(menu, kMenuRow);
}

// Running every frame lets the rows below a group follow its height while it eases.
void TutorialDetailView::LateUpdate() { LayoutMenu(); }
