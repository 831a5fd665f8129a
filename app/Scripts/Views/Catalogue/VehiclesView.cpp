/*
 * Shows car models as swipeable pages, either for a whole brand with a series menu or for one
 * model. PassValue picks the mode from the type of value it gets, finds the widgets and wires the
 * buttons. In brand mode SelectCarSeries fills styles and sets up the pages, whose switch events
 * lead to LoadPage and OnPageSettled; in single-model mode PassValue calls LoadPage and
 * UpdateViewDetails itself. carStyle is shared by the page loader, the details and the buttons, so
 * UpdateViewDetails must run last to point it at the settled page. Page pictures are dropped on
 * disable, the others on Close.
 */
#include "Views/Catalogue/VehiclesView.h"

#include <algorithm>

#include "engine/Debug.h"
#include "engine/Template.h"
#include "engine/Tween.h"
#include "engine/UI/Button.h"
#include "engine/UI/RawImage.h"
#include "Helper/ConfigHelper.h"
#include "Helper/GarageHelper.h"
#include "Helper/UserHelper.h"
#include "Helper/WebTextureHelper.h"
#include "UIExtensions/UIManager.h"
#include "Views/Garage/VotingView.h"
#include "Views/Login/LoginView.h"
#include "Web/Helper/APIHelper.h"
#include "Web/Helper/EventHelper.h"

using namespace engine;

ENGINE_REGISTER_COMPONENT(VehiclesView)

namespace {

constexpr float kSlideSeconds = 0.4f;
constexpr float kMenuHiddenY = -140;
constexpr float kMenuShownY = 200;
constexpr float kEntryGap = 30;
constexpr Vector2 kThumbBox{488, 300};
constexpr float kDotDim = 0.5f;
constexpr float kDotPitch = 48;

// The series name up to its first "_".
std::string DisplayName(const std::string& name) { return name.substr(0, name.find('_')); }

// Whether code is the merge code itself or starts with it followed by "_".
bool MergesWith(const std::string& code, const std::string& mergeCode) {
    // The size test keeps the index in the last test inside code. For the merge code "Q3",
    // "Q3_2019" passes on the "_" at position 2, while "Q30" fails there on the "0".
    return code == mergeCode ||
           (code.size() > mergeCode.size() && code.starts_with(mergeCode) && code[mergeCode.size()] == '_');
}

}  // namespace

// Works through the series in order and changes brandTypes as well as building the result, since
// EntryStyles later matches on the MergeCode kept in the brand's own list. Each entry is a copy of
// the first series of its group, so the menu keeps that series' Id, name and thumbnail.
std::vector<Models::CarType> VehiclesView::GetAllTypes(std::vector<Models::CarType>& brandTypes) {
    std::vector<Models::CarType> entries;
    for (Models::CarType& series : brandTypes) {
        // A series without a code can't be grouped: it gets an entry of its own, and the search
        // below passes over it.
        if (series.Code.empty()) {
            entries.push_back(series);
            continue;
        }
        const std::string mergeCode = series.Code.substr(0, series.Code.find('_'));
        const auto entry = std::find_if(entries.begin(), entries.end(), [&mergeCode](const Models::CarType& e) {
            return !e.Code.empty() && MergesWith(e.Code, mergeCode);
        });
        if (entry == entries.end()) {
            // MergeCode is not set yet, so a series that nothing joins keeps its own name and its
            // own models.
            entries.push_back(series);
            continue;
        }
        entry->MergeCode = mergeCode;
        series.MergeCode = mergeCode;
        // The entry is a copy, so the series it came from must be marked by Id too. With "Q3_2018"
        // listed first and "Q3_2020" second, this gives the first one "Q3"; otherwise EntryStyles
        // would collect just the second one's models.
        for (Models::CarType& listed : brandTypes)
            if (listed.Id == entry->Id) listed.MergeCode = mergeCode;
    }
    return entries;
}

std::vector<Models::CarStyle> VehiclesView::EntryStyles(const Models::CarType& entry) const {
    // An empty MergeCode means the entry stands for a single series. Merged models follow the
    // order of the brand's series.
    if (entry.MergeCode.empty()) return entry.Styles;
    std::vector<Models::CarStyle> merged;
    for (const Models::CarType& series : brand.Types)
        if (series.MergeCode == entry.MergeCode)
            merged.insert(merged.end(), series.Styles.begin(), series.Styles.end());
    return merged;
}

void VehiclesView::FindChildren() {
    leftJustify = GetTransform()->Find<RectTransform>("TopMenu/LeftJustify");
    carDetails = GetTransform()->Find<RectTransform>("CarDetails");
    bottom = GetTransform()->Find<RectTransform>("Bottom");
    bottomBG = GetTransform()->Find<SceneObject>("Bottom/BG");
    retrofitMode = GetTransform()->Find<SceneObject>("Bottom/rightJustified/RetrofitMode");
    GetTransform()->Find<Text>("Bottom/rightJustified/RetrofitMode/Text")->text = retrofitModeLocalized.Text();
    vehiclesPage = GetTransform()->Find<ScrollPage>("Vehicles");
    details = GetTransform()->Find<Text>("CarDetails/Details");
    caring = GetTransform()->Find<SceneObject>("CarDetails/CaringBtn/Caring");
    uncaring = GetTransform()->Find<SceneObject>("CarDetails/CaringBtn/Uncaring");
    rankAndVote = GetTransform()->Find<CanvasGroup>("RankAndVote");
    rankingText = GetTransform()->Find<Text>("RankAndVote/DetailsOfRanking/Text");
    GetTransform()->Find<Text>("RankAndVote/VoteBtn/Text")->text = voteLocalized.Text();
    // The canvas size is read once here and used by LoadPage to size the pictures, so this must
    // run before the first page is loaded.
    const Rect root = UIManager::Root()->GetRect();
    canvasWidth = root.width;
    canvasHeight = root.height;
    canvasRatio = canvasWidth / canvasHeight;
}

void VehiclesView::PassValue(const ViewModel& model) {
    // The pointer form of any_cast gives null on another type, which lets the tests fall through.
    // A value of neither type is accepted once a mode is set, and the brand or model stored
    // earlier is used again.
    if (const auto* value = std::any_cast<Models::CarBrand>(&model)) {
        viewMode = ViewMode::CarBrand;
        brand = *value;
    } else if (const auto* style = std::any_cast<Models::CarStyle>(&model)) {
        viewMode = ViewMode::CarStyle;
        carStyle = *style;
    } else if (viewMode == ViewMode::None) {
        EventHelper::InfoTipsHandle("Data collection failed !");
        Return();
        return;
    }
    FindChildren();
    const RectOffset& padding = UIManager::Padding();
    if (viewMode == ViewMode::CarStyle) {
        // When the lookup finds nothing, the model that was passed in is shown by itself, with no
        // series entry.
        if (auto item = ConfigHelper::GetCarById(carStyle.Id)) carItem = *item;
        if (carItem.Brand) brand = *carItem.Brand;
        types = carItem.Type ? std::vector<Models::CarType>{*carItem.Type} : std::vector<Models::CarType>{};
        styles = {carItem.Style ? *carItem.Style : carStyle};
        // No page events are subscribed in this mode, so the indices, the page and the details are
        // set directly.
        typeIndex = styleIndex = 0;
        vehiclesPage->Init(Orientation::HORIZONTAL, 1, 0);
        LoadPage(0);
        UpdateViewDetails();
        // With a bottom padding of 34 the bar ends at y -106 here, and at 234 in brand mode.
        Tweens::AnchorPos(bottom.Get(),
                          {bottom->AnchoredPosition().x, static_cast<float>(padding.bottom) + kMenuHiddenY},
                          kSlideSeconds);
        bottomBG->SetActive(false);
    } else {
        seriesItems = GetTransform()->Find<ListItems>("Bottom/SeriesMenu/Series");
        seriesMenu = GetTransform()->Find<CanvasGroup>("Bottom/SeriesMenu");
        types = GetAllTypes(brand.Types);
        BuildSeriesMenu();
        // The handlers must be in place before SelectCarSeries calls Init on the pages, so that no
        // page event is missed. LoadPage makes the page being entered; OnPageSettled follows once
        // it has come to rest.
        pageSubscriptions_.emplace_back(vehiclesPage->OnBeginSwitch.Subscribe([this](int index) { LoadPage(index); }));
        pageSubscriptions_.emplace_back(
            vehiclesPage->OnEndSwitch.Subscribe([this](int index) { OnPageSettled(index); }));
        pageSubscriptions_.emplace_back(seriesItems->OnSelectItem.Subscribe([this](SceneObject* item) {
            // BuildSeriesMenu names each menu item after its entry's Id, which is how a selected
            // item is traced back to its index. A null item selects nothing.
            for (size_t i = 0; i < types.size(); ++i)
                if (item && std::to_string(types[i].Id) == item->Name()) SelectCarSeries(static_cast<int>(i), 0);
        }));
        SelectCarSeries(0, 0);
        Tweens::AnchorPos(bottom.Get(),
                          {bottom->AnchoredPosition().x, static_cast<float>(padding.bottom) + kMenuShownY},
                          kSlideSeconds);
        auto* bg = bottomBG->GetTransform()->Find<RectTransform>("");
        // The bar stands inside the padding, so the background reaches out by the same amounts.
        // With a bottom padding of 34 the lower offset is -234, which cancels the bar's y of 234.
        bg->SetOffsetMin({-static_cast<float>(padding.left),
                          -static_cast<float>(padding.bottom) - kMenuShownY});  // down to the window's edge
        bg->SetOffsetMax({static_cast<float>(padding.right), -100});
    }
    const Ref<RawImage> logo = GetTransform()->Find<RawImage>("BrandLogo");
    // The callback holds a Ref to the logo and not the view, so an answer that comes after the
    // logo is gone is ignored.
    WebTextureHelper::Load(
        brand.Thumb, GetSceneObject()->Name(),
        [logo](std::shared_ptr<Texture2D> texture, bool) {
            if (!logo || !texture) return;
            logo->texture = std::move(texture);
            logo->color = Color::White();
        },
        nullptr, true, true, false);

    GetTransform()->Find<Button>("TopMenu/LeftJustify/Return")->onClick.Subscribe([this] { Return(); });
    GetTransform()->Find<Button>("CarDetails/CaringBtn")->onClick.Subscribe([this] {
        // Following needs a logged-in user. Without one the login view opens and the follow is
        // carried out on its success, provided this view still exists.
        if (!UserHelper::OpenId.empty()) return ToggleFollow();
        auto* login = UIManager::AddToCurrentView<LoginView>();
        if (login)
            login->Success = [self = Ref<VehiclesView>(this)] {
                if (self) self->ToggleFollow();
            };
    });
    retrofitMode->Get<Button>()->onClick.Subscribe([this] { Retrofit(); });
    GetTransform()->Find<Button>("RankAndVote/VoteBtn")->onClick.Subscribe([this] {
        UIManager::AddToCurrentView<VotingView>(carStyle);
    });
    // Set last, so that OnEnable does nothing until the widgets and lists it relies on are ready.
    handedOver = true;
}

void VehiclesView::BuildSeriesMenu() {
    auto* content = GetTransform()->Find<RectTransform>("Bottom/SeriesMenu/Series/Viewport/Content");
    auto* entryTemplate = content->Find<RectTransform>("Template");
    // Entries are placed by hand at this spacing. A template 500 wide gives a pitch of 530, so
    // three entries stand at x 0, 530 and 1060 in a content 1590 wide.
    const float pitch = entryTemplate->GetRect().width + kEntryGap;
    content->SetSizeDelta({pitch * static_cast<float>(types.size()), content->SizeDelta().y});
    const std::string group = GetSceneObject()->Name();
    for (size_t i = 0; i < types.size(); ++i) {
        const Models::CarType& entry = types[i];
        SceneObject* item = Instantiate(entryTemplate->GetSceneObject(), content);
        item->SetName(std::to_string(entry.Id));
        item->SetActive(true);
        auto* rect = item->GetTransform()->Find<RectTransform>("");
        rect->SetAnchoredPosition({pitch * static_cast<float>(i), entryTemplate->AnchoredPosition().y});
        // A merged entry stands for several series, so it shows their common code in place of one
        // series' name.
        item->GetTransform()->Find<Text>("Text")->text = entry.MergeCode.empty() ? entry.Name : entry.MergeCode;
        const Ref<RawImage> picture = item->GetTransform()->Find<RawImage>("Picture");
        const Ref<SceneObject> placeholder = item->GetTransform()->Find<SceneObject>("Placeholder");
        WebTextureHelper::Load(
            entry.Thumb, group,
            [picture, placeholder](std::shared_ptr<Texture2D> texture, bool) {
                if (!picture || !texture) return;
                const float ratio = static_cast<float>(texture->Width()) / static_cast<float>(texture->Height());
                auto* rect = picture->GetTransform()->Find<RectTransform>("");
                // Fits the picture inside the 488x300 box. A square one becomes 300x300, and one
                // twice as wide as high becomes 488x244.
                rect->SetSizeDelta(ratio < kThumbBox.x / kThumbBox.y ? Vector2{kThumbBox.y * ratio, kThumbBox.y}
                                                                     : Vector2{kThumbBox.x, kThumbBox.x / ratio});
                picture->texture = std::move(texture);
                picture->color = Color::White();
                // The placeholder goes only once a texture has arrived, so a failed load keeps it.
                if (placeholder) Object::Destroy(placeholder.Get());
            },
            nullptr, true, true, false);
    }
    seriesMenu->alpha = 1;
    seriesMenu->interactable = true;
    seriesMenu->blocksRaycasts = true;
    select = content->Find<RectTransform>("Select");
    // The marker shares its parent with the entries made above, so it is moved behind them in the
    // sibling order.
    select->SetAsLastSibling();
}

// entry must be a valid index into types. An entry without models returns before anything is
// changed, leaving the current series, dots and pages in place.
void VehiclesView::SelectCarSeries(int entry, int page) {
    std::vector<Models::CarStyle> list = EntryStyles(types[static_cast<size_t>(entry)]);
    if (list.empty()) return;
    typeIndex = entry;
    // The marker exists only after BuildSeriesMenu. It moves by its own width plus the gap, which
    // lines up with the entries when it is as wide as they are.
    if (select)
        Tweens::AnchorPosX(select.Get(), (select->GetRect().width + kEntryGap) * static_cast<float>(entry), 0.2f);
    // LoadPage and OnPageSettled index into styles, so the new list must be in place before Init
    // sets up the pages.
    styles = std::move(list);
    UpdateDots(static_cast<int>(styles.size()));
    vehiclesPage->Init(Orientation::HORIZONTAL, static_cast<int>(styles.size()), page);
}

void VehiclesView::UpdateDots(int count) {
    // styleIndex still belongs to the previous series here, so this dims the dot that was lit. It
    // is -1 until a first page has settled, hence the range test.
    if (!dots.empty() && styleIndex >= 0 && styleIndex < static_cast<int>(dots.size()))
        Tweens::Fade(dots[static_cast<size_t>(styleIndex)].Get(), kDotDim, 0.01f);
    SceneObject* dotTemplate = GetTransform()->Find<SceneObject>("Bottom/SeriesMenu/Dots/Template");
    // The row of dots is centred on the picture whatever its count.
    const float first = -kDotPitch * static_cast<float>(count - 1) / 2;
    // Dots are reused between series: missing ones are added, and those beyond count are switched
    // off but kept for a longer list.
    for (int i = 0; i < std::max(count, static_cast<int>(dots.size())); ++i) {
        if (i >= static_cast<int>(dots.size()))
            dots.push_back(Instantiate(dotTemplate, dotTemplate->GetTransform()->Parent())->Get<Image>());
        auto* rect = dots[static_cast<size_t>(i)]->GetTransform()->Find<RectTransform>("");
        rect->SetAnchoredPosition({first + kDotPitch * static_cast<float>(i), 0});
        dots[static_cast<size_t>(i)]->GetSceneObject()->SetActive(i < count);
    }
}

// The prefix keeps the page pictures in a group apart from the logo and menu thumbnails, so
// OnDisable can drop them without touching those.
std::string VehiclesView::PageGroup() const { return "-" + GetSceneObject()->Name(); }

void VehiclesView::LoadPage(int index) {
    // A page that is already there is kept, so swiping back or loading ahead doesn't make it
    // twice.
    if (vehiclesPage->Item(index)) return;
    // This moves carStyle to the page being loaded, which may be the next one and not the one on
    // show; UpdateViewDetails sets it back.
    carStyle = styles[static_cast<size_t>(index)];
    SceneObject* pageTemplate = GetTransform()->Find<SceneObject>("Vehicles/Content/Template");
    SceneObject* page = Instantiate(pageTemplate, pageTemplate->GetTransform()->Parent());
    page->SetActive(true);
    page->SetName(carStyle.Code);
    const Ref<SceneObject> livePage = page;
    const Ref<RawImage> picture = page->GetTransform()->Find<RawImage>("Picture");
    const Vector2 canvas{canvasWidth, canvasHeight};
    const float ratio = canvasRatio;
    WebTextureHelper::Load(
        carStyle.Picture, PageGroup(),
        [livePage, picture, canvas, ratio](std::shared_ptr<Texture2D> texture, bool) {
            if (!livePage) {
                Debug::Log("页面已不存在！");
                return;
            }
            if (!texture || !picture) return;
            const float pictureRatio = static_cast<float>(texture->Width()) / static_cast<float>(texture->Height());
            auto* rect = picture->GetTransform()->Find<RectTransform>("");
            // Covers the whole canvas, letting the longer side run over, unlike the menu
            // thumbnails. On a 1920x1080 canvas a square picture becomes 1920x1920, and one twice
            // as wide as high becomes 2160x1080.
            rect->SetSizeDelta(pictureRatio < ratio ? Vector2{canvas.x, canvas.x / pictureRatio}
                                                    : Vector2{canvas.y * pictureRatio, canvas.y});
            picture->texture = std::move(texture);
            picture->color = Color::White();
            if (Transform* placeholder = livePage->GetTransform()->Find("Placeholder"))
                Object::Destroy(placeholder->GetSceneObject());
        },
        nullptr, true, true, false);
    vehiclesPage->SetItem(index, page->GetTransform()->Find<RectTransform>(""));
}

void VehiclesView::OnPageSettled(int index) {
    // Loads the next page ahead, so its picture can arrive before the user swipes on. With five
    // models, settling on index 3 loads 4, and settling on 4 loads nothing.
    if (index + 1 < static_cast<int>(styles.size())) LoadPage(index + 1);
    if (styleIndex >= 0 && styleIndex < static_cast<int>(dots.size()))
        Tweens::Fade(dots[static_cast<size_t>(styleIndex)].Get(), kDotDim, 0.25f);
    if (index < static_cast<int>(dots.size())) Tweens::Fade(dots[static_cast<size_t>(index)].Get(), 1, 0.25f);
    // Changed only after the old dot has been dimmed, and before UpdateViewDetails, which reads it
    // to choose the model.
    styleIndex = index;
    UpdateViewDetails();
}

// Needs styleIndex to be a valid index into styles. It refreshes the texts, follow marks and
// buttons from the settled model's profile.
void VehiclesView::UpdateViewDetails() {
    carStyle = styles[static_cast<size_t>(styleIndex)];
    carProfile = GarageHelper::GetCarProfile(carStyle.Id);
    const Models::CarType* series = ConfigHelper::GetCarTypeById(carStyle.Id);
    details->text = "<color=#FFFFFF><size=85>" + (series ? DisplayName(series->Name) : std::string()) +
                    "</size>\n<size=148>" + carStyle.Name + "</size>\n<size=85>" + std::to_string(carStyle.Year) +
                    "</size></color>";
    caring->SetActive(carProfile.Followed);
    uncaring->SetActive(!carProfile.Followed);
    const bool published = carProfile.Published;
    // The vote box and the customisation button exclude each other. A published model has the box
    // made transparent and also closed to input, so the invisible vote button can't be pressed.
    rankAndVote->alpha = published ? 0.0f : 1.0f;
    rankAndVote->interactable = !published;
    rankAndVote->blocksRaycasts = !published;
    if (!published)
        rankingText->text = (votingRankingLocalized.Text() + ":NO.") + std::to_string(carProfile.RankingOrder);
    retrofitMode->SetActive(published);
}

void VehiclesView::ToggleFollow() {
    // The id and the current state are copied now because the answer comes later, when carStyle
    // may already be another model.
    const int id = carStyle.Id;
    const bool following = caring->ActiveSelf();
    APIHelper::DoWaiting("请等待……", ProgressType::None);
    const Ref<VehiclesView> self = this;
    auto answered = [self, id, following](std::optional<Models::Empty>, HTTPStatus status) {
        // Any other status leaves the marks and the followed list as they were.
        if (status != HTTPStatus::OK) return;
        if (following)
            GarageHelper::RemoveFollowingCar(id);
        else
            GarageHelper::AddFollowingCar(id);
        // The followed list is updated before this test, so the change is kept even when the view
        // has gone in the meantime.
        if (!self) return;
        self->caring->SetActive(!following);
        self->uncaring->SetActive(following);
        self->carProfile.Followed = !following;
    };
    if (following)
        APIHelper::UnFollowCarStyle(id, answered);
    else
        APIHelper::FollowCarStyle(id, answered);
}

void VehiclesView::Retrofit() {
    if (carStyle.Code.empty()) {
        EventHelper::ErrorHandle(-1, "该车型尚未登记！");
        return;
    }
    // Runs at once for a logged-in user, or later on login success, so it checks the view again
    // and reads brand and carStyle at that moment. Type stays empty when no series is found.
    auto go = [self = Ref<VehiclesView>(this)] {
        if (!self) return;
        Models::CarItem item;
        item.Brand = std::make_shared<Models::CarBrand>(self->brand);
        if (const Models::CarType* series = ConfigHelper::GetCarTypeById(self->carStyle.Id))
            item.Type = std::make_shared<Models::CarType>(*series);
        item.Style = std::make_shared<Models::CarStyle>(self->carStyle);
        item.TargetView = Models::CarLoadedTargetView::DIYCarView;
        UIManager::Show("CarLoadingView", item);
    };
    if (!UserHelper::OpenId.empty()) return go();
    if (auto* login = UIManager::AddToCurrentView<LoginView>()) login->Success = go;
}

void VehiclesView::OnEnable() {
    if (!handedOver) return;
    // Sets the pages up again after the view was hidden, since OnDisable dropped their pictures.
    // Brand mode returns to the series and page last shown; typeIndex is still -1 if no series
    // could be selected.
    if (viewMode == ViewMode::CarBrand && typeIndex >= 0) {
        SelectCarSeries(typeIndex, styleIndex);
    } else if (viewMode == ViewMode::CarStyle) {
        vehiclesPage->Init(Orientation::HORIZONTAL, 1, 0);
        LoadPage(0);
    }
}

void VehiclesView::OnDisable() { WebTextureHelper::DestroyByGroup(PageGroup()); }

void VehiclesView::Close() {
    WebTextureHelper::DestroyByGroup(GetSceneObject()->Name());
    // The page handlers capture this view, so they are released before the base class closes it.
    pageSubscriptions_.clear();
    ViewBehaviour::Close();
}

void VehiclesView::Layout(bool) {
    // Layout may run before PassValue has found the widgets; there is nothing to place then.
    if (!leftJustify) return;
    const RectOffset& padding = UIManager::Padding();
    const auto left = static_cast<float>(padding.left);
    leftJustify->SetOffsetMin({left, leftJustify->OffsetMin().y});
    carDetails->SetOffsetMin({left, carDetails->OffsetMin().y});
    bottom->SetOffsetMin({left, bottom->OffsetMin().y});
    // The right offset counts inwards as a negative number: a padding of 44 gives -44. The
    // vertical offsets are kept as they are.
    bottom->SetOffsetMax({-static_cast<float>(padding.right), bottom->OffsetMax().y});
}
