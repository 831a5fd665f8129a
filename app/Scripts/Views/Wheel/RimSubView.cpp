/*
 * Puts a chosen rim or rim colour on the axle being edited and works out the price for the card.
 * Choosing a rim first wipes what the axle's wheel record held for the old one, then stores the
 * new id and changes the wheel; choosing a colour stores its id and hands recoloured copies of the
 * rim's colour records to WheelHelper. The price is computed from size, width and colour id in
 * that same record, so the record has to be written before the price is updated.
 */
#include "Views/Wheel/RimSubView.h"

#include "Helper/CarHelper.h"
#include "Helper/ColorHelper.h"
#include "Helper/ConfigHelper.h"
#include "Helper/ShadowHelper.h"
#include "Helper/WheelHelper.h"
#include "Helper/WheelsBehaviour.h"
#include "Models/ResourceType.h"
#include "Utility/CommonUtility.h"

using namespace engine;

ENGINE_REGISTER_COMPONENT(RimSubView)

namespace {
constexpr float kSyncPause = 0.5f;

// The "#"-joined entries of a catalogue text, outer "#" ignored.
std::vector<std::string> Entries(const std::string& joined) {
    std::vector<std::string> entries;
    size_t start = joined.find_first_not_of('#');
    const size_t end = joined.find_last_not_of('#');
    // Empty text, or text of nothing but "#", gives no entries.
    if (start == std::string::npos) return entries;
    // For "#ff0000#00ff00" this leaves "ff0000#00ff00", which splits into "ff0000" and "00ff00";
    // the entries carry no "#".
    const std::string inner = joined.substr(start, end - start + 1);
    for (size_t from = 0;;) {
        const size_t cut = inner.find('#', from);
        // For the last entry cut is npos, and the huge length simply takes the rest. Two "#" in a
        // row inside the text give an empty entry, which keeps later entries at their positions.
        entries.push_back(inner.substr(from, cut - from));
        if (cut == std::string::npos) return entries;
        from = cut + 1;
    }
}
}  // namespace

void RimSubView::Start() {
    AxleProductView::Start();
    contents = ConfigHelper::FilterProductContents(static_cast<int>(ResourceType::RimBrand),
                                                   WheelHelper::OrEmpty(ConfigHelper::Rims()));
    if (auto* sync = GetTransform()->Find<Button>("Sync", Lookup::Optional))
        sync->onClick.Subscribe([this, button = Ref(sync)] {
            if (!button) return;
            // Disabled for half a second, so a quick second press does not run the copy again.
            button->interactable = false;
            Sync();
            StartCoroutine(CommonUtility::DelayAction(
                [button] {
                    if (button) button->interactable = true;
                },
                kSyncPause));
        });
    if (CarHelper::WheelsBehaviour)
        InitProductDetailView(CarHelper::WheelsBehaviour->frontWheel->RimId,
                              CarHelper::WheelsBehaviour->frontWheel->RimColorId);
}

void RimSubView::ShowAxleChoice() { InitProductDetailView(Axle(Front()).RimId, Axle(Front()).RimColorId); }

void RimSubView::Sync() {
    // The argument is true when the rear axle is the one being edited. The shadow is redone
    // afterwards because it has to follow the changed wheels.
    WheelHelper::SyncWheelConfig(!Front());
    ShadowHelper::ReTireSurfaceShadow();
}

void RimSubView::InitProducts(const std::string& type, int brandId) {
    ProductContentView::InitProducts(type, brandId);
    if (CarHelper::WheelsBehaviour) InitProductDetailView(Axle(Front()).RimId, 0);
}

void RimSubView::SelectProduct(const Models::ProductContent& product, int colorId, bool init) {
    ProductContentView::SelectProduct(product, colorId, init);
    // Comes after the base call so that the price goes to the card as it stands after the
    // selection.
    UpdatePrice(&product);
}

void RimSubView::ChangeProduct(const std::shared_ptr<const Template>& model, const Models::ProductContent* product) {
    if (!CarHelper::WheelsBehaviour) return;
    const bool front = Front(), rear = !front;
    Configs::WheelConfig& axle = Axle(Front());
    // Colours and nuts were chosen for the old rim, so they go with it. With no product the record
    // stays at 0, meaning no rim.
    axle.RimColors = nullptr;
    axle.RimId = 0;
    axle.RimColorId = 0;
    if (axle.Nuts) axle.Nuts->clear();
    if (!product) {
        WheelHelper::ChangeWheelHub(nullptr, front, rear, false);
        return;
    }
    axle.RimId = product->Id;
    WheelHelper::ChangeWheelHub(model, front, rear, false);
}

void RimSubView::ChangeColor(const Models::ProductColor& color) {
    if (!CarHelper::WheelsBehaviour) return;
    const bool front = Front();
    const WheelHelper::ColorRecords& records = WheelHelper::GetRimColors(front);
    const std::vector<std::string> colours = Entries(color.ColorValue), codes = Entries(color.Code);
    WheelHelper::ColorRecords copies;
    // Stops at the shorter list: 3 records and 2 colours give 2 copies. A copy without a matching
    // code keeps the code it was cloned with.
    for (size_t i = 0; i < records.size() && i < colours.size(); ++i) {
        // The changes are made on a clone, and the finished list goes to WheelHelper in one call.
        auto copy = ColorHelper::Clone(records[i]);
        copy->Color = colours[i];
        copy->SubColor = colours[i];
        if (i < codes.size()) copy->MatCode = codes[i];
        copies.push_back(std::move(copy));
    }
    const Models::ProductContent* owner = nullptr;
    // A colour does not name its product, which the price needs, so the catalogue is searched. Id,
    // code and value must all agree, and the first match wins.
    for (const auto& brand : WheelHelper::OrEmpty(ConfigHelper::Rims()))
        for (const auto& product : brand.Products)
            for (const auto& c : product.Colors)
                if (!owner && c.Id == color.Id && c.Code == color.Code && c.ColorValue == color.ColorValue)
                    owner = &product;
    // Stored before UpdatePrice, which looks up the surcharge by this id.
    Axle(Front()).RimColorId = color.Id;
    UpdatePrice(owner);
    if (front)
        WheelHelper::ChangeFrontRimColor(copies);
    else
        WheelHelper::ChangeRearRimColor(copies);
}

void RimSubView::UpdatePrice(const Models::ProductContent* product) {
    float price = 0;
    if (product && CarHelper::WheelsBehaviour) {
        const Configs::WheelConfig& axle = Axle(Front());
        for (const auto& item : product->Items) {
            // Prices are listed per size and width, and the first item matching both decides. An
            // item at 1200 with a chosen colour at 150 gives 1350.
            if (item.Size != axle.RimSize || item.Width != axle.JValue) continue;
            price = item.Price;
            for (const auto& c : product->Colors)
                if (c.Id == axle.RimColorId) price += c.Price;
            break;
        }
    }
    // With no product, or no item in the axle's size, the card gets 0 and so does not keep the
    // price of an earlier rim.
    if (detailView) detailView->Price(price);
}
