/*
 * Offers calipers whose names carry valid fitting data and puts the chosen one, or a new colour,
 * on the edited axle. ParseFit is the shared gate: Start filters the catalogue with it,
 * IsAvailable checks the axle code, and ChangeProduct copies the numbers into the config. The
 * front and rear configs come from the wheels, and Caliper() picks one by the current axle, or
 * null when there is no car.
 */
#include "Views/Brake/CaliperSubView.h"

#include <charconv>
#include <cstdlib>
#include <vector>

#include "Helper/BrakeHelper.h"
#include "Helper/CarHelper.h"
#include "Helper/ColorHelper.h"
#include "Helper/ConfigHelper.h"
#include "Helper/WheelHelper.h"
#include "Helper/WheelsBehaviour.h"
#include "Models/ResourceType.h"
#include "Views/Product/ProductDetail.h"
#include "Web/Helper/EventHelper.h"
#include "engine/Debug.h"
#include "engine/SceneObject.h"
#include "engine/UI/Text.h"

using namespace engine;

ENGINE_REGISTER_COMPONENT(CaliperSubView)

namespace {
// Empty fields are kept, so "1//330" gives three fields and a missing number is not hidden by a
// shift of the others. Text without the separator comes back as one field.
std::vector<std::string> Split(const std::string& text, char separator) {
    std::vector<std::string> fields;
    for (size_t from = 0;;) {
        const size_t cut = text.find(separator, from);
        fields.push_back(text.substr(from, cut - from));
        if (cut == std::string::npos) return fields;
        from = cut + 1;
    }
}

// The whole text as a number, or none.
std::optional<int> WholeInt(const std::string& text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Parsing stops at the first character that does not fit, so the end is compared too: "1a" is
    // refused, not read as 1. Empty text reports an error.
    if (error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    return value;
}

std::optional<float> WholeFloat(const std::string& text) {
    // On empty text strtof leaves end at the start, which is also the end of the text, so the
    // check below would accept it as 0.
    if (text.empty()) return std::nullopt;
    char* end = nullptr;
    const float value = std::strtof(text.c_str(), &end);
    if (end != text.c_str() + text.size()) return std::nullopt;
    return value;
}
}  // namespace

// "1/18/330/380/2.5_Name" gives axle code 1, minimum rim 18, discs from 330 to 380 and D value
// 2.5. A missing "_", a field count other than five or one unreadable number refuses the whole
// name.
std::optional<CaliperSubView::Fit> CaliperSubView::ParseFit(const std::string& name) {
    const size_t cut = name.find('_');
    if (cut == std::string::npos) return std::nullopt;
    const std::vector<std::string> fields = Split(name.substr(0, cut), '/');
    if (fields.size() != 5) return std::nullopt;
    const auto positions = WholeInt(fields[0]);
    const auto minRim = WholeFloat(fields[1]), minDisc = WholeFloat(fields[2]), maxDisc = WholeFloat(fields[3]),
               dValue = WholeFloat(fields[4]);
    if (!positions || !minRim || !minDisc || !maxDisc || !dValue) return std::nullopt;
    return Fit{*positions, *minRim, *minDisc, *maxDisc, *dValue};
}

// Works on its own copy of the brands. A brand that loses all its products stays in the list,
// empty.
std::vector<Models::ProductBrand> CaliperSubView::Offered(std::vector<Models::ProductBrand> brands) {
    // A caliper without its fitting data cannot be placed.
    for (auto& brand : brands)
        std::erase_if(brand.Products, [](const Models::ProductContent& product) {
            if (ParseFit(product.Name)) return false;
            Debug::LogWarning("Caliper " + std::to_string(product.Id) + " \"" + product.Name +
                              "\" has no fitting data in its name; not offered");
            return true;
        });
    return brands;
}

void CaliperSubView::Start() {
    contents = Offered(ConfigHelper::FilterProductContents(static_cast<int>(ResourceType::CaliperBrand),
                                                           WheelHelper::OrEmpty(ConfigHelper::Calipers())));
    // With no car both configs stay null; ChosenId and ChosenColor then answer 0 and ChangeProduct
    // does nothing.
    if (CarHelper::WheelsBehaviour) {
        frontCaliper = CarHelper::WheelsBehaviour->frontWheel->Caliper;
        rearCaliper = CarHelper::WheelsBehaviour->rearWheel->Caliper;
    }
    BrakePartView::Start();
    if (frontCaliper && rearCaliper) ShowAxleChoice();
}

void CaliperSubView::InitProducts(const std::string& type, int brandId) {
    // The base call comes first, because the loop below renames tiles that must already be in the
    // row. Each tile is found by its product id, and a missing one is skipped.
    BrakePartView::InitProducts(type, brandId);
    Transform* content = productsInstance ? productsInstance->GetTransform()->Find("Viewport/Content") : nullptr;
    for (const auto& product : choiceProducts)
        if (auto* name = content ? content->Find<Text>(std::to_string(product.Id) + "/Name", Lookup::Optional) : nullptr)
            name->text = ProductDetail::ShownName(product.Name, AssetType::Caliper);
}

Configs::CaliperConfig* CaliperSubView::Caliper() const {
    return (Front() ? frontCaliper : rearCaliper).get();
}

int CaliperSubView::ChosenId() const { return Caliper() ? Caliper()->Id : 0; }

int CaliperSubView::ChosenColor() const {
    // A caliper without a colour record also counts as colour 0.
    return Caliper() && Caliper()->Color ? Caliper()->Color->ColorId : 0;
}

bool CaliperSubView::IsAvailable(const Models::ProductContent& product) {
    const auto fit = ParseFit(product.Name);
    if (!fit) return false;
    // Stored before the axle test, so the field holds the last checked product's code even when
    // that product is refused.
    availablePositions = fit->availablePositions;
    // Code 2 with the front axle chosen shows a tip and refuses; code 1 does the same on the rear.
    // Other codes pass on both axles.
    if (availablePositions == 2 && Front()) {
        EventHelper::InfoTipsHandle("该产品只适用后轮！");
        return false;
    }
    if (availablePositions == 1 && !Front()) {
        EventHelper::InfoTipsHandle("该产品只适用前轮！");
        return false;
    }
    return true;
}

void CaliperSubView::ChangeProduct(const std::shared_ptr<const Template>& model,
                                   const Models::ProductContent* product) {
    if (!frontCaliper || !rearCaliper) return;
    const bool front = Front(), rear = !front;
    // A null product resets the axle's config and passes a null model on.
    if (!product) {
        BrakeHelper::ResetCaliperConfig(front);
        BrakeHelper::ChangeBrakeCaliper(nullptr, front, rear, false);
        return;
    }
    const auto parsed = ParseFit(product->Name);
    // Leaves before anything is written, so a name that does not parse cannot leave the config
    // half changed.
    if (!parsed) return;
    const Fit fit = *parsed;
    availablePositions = fit.availablePositions;
    Configs::CaliperConfig& caliper = front ? *frontCaliper : *rearCaliper;
    // The limits and the id are all in the config before the model is changed at the end.
    caliper.AdaptedMinBrakeDiscSize = fit.minDisc;
    caliper.AdaptedMaxBrakeDiscSize = fit.maxDisc;
    caliper.D_Value = fit.dValue;
    caliper.AdaptedMinRimSize = fit.minRim;
    caliper.Id = product->Id;
    BrakeHelper::ChangeBrakeCaliper(model, front, rear, false);
}

void CaliperSubView::ChangeColor(const Models::ProductColor& color) {
    const bool front = Front();
    // Edits a clone and hands it over complete, so the record in use is not altered field by
    // field. Without a record there is nothing to recolour.
    const auto record = ColorHelper::Clone(BrakeHelper::GetCaliperColor(front));
    if (!record) return;
    record->ColorId = color.Id;
    record->Color = color.ColorValue;
    record->SubColor = color.ColorValue;
    record->MatCode = color.Code;
    if (front)
        BrakeHelper::ChangeFrontCaliperColor(record);
    else
        BrakeHelper::ChangeRearCaliperColor(record);
}
