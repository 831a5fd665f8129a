// A product panel of the brake screen (discs or calipers) on its own page of the tab panel. The card
// is shown only while the page is; the axle chosen when the page was left is remembered, and coming
// back with the other axle chosen shows that axle's choice.
#pragma once

#include <string_view>

#include "Views/Wheel/AxleProductView.h"

class BrakePartView : public AxleProductView {
public:
    void InitProducts(const std::string& type, int brandId) override;
    void TabChanged(engine::Transform* last, engine::Transform* selected);

    bool frontWheelSelected = true;

protected:
    explicit BrakePartView(std::string_view page) : page_(page) {}
    void Start() override;
    void ShowAxleChoice() override;
    // The edited axle's product id and its colour id (0 for none).
    virtual int ChosenId() const = 0;
    virtual int ChosenColor() const { return 0; }

private:
    std::string_view page_;
};
