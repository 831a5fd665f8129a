// The screen the car-loading screen adds once the car is loaded.
#pragma once

namespace Models {

enum class CarLoadedTargetView {
    None = 0,
    DIYCarView = 1,  // the hub the loaded plan's type calls for
    FactoryView = 2,
    SeatCarView = 3,    // no screen
    P3dDiyCarView = 4,  // as DIYCarView; a blank plan becomes a spray-paint plan
    CustomizeView = 5,  // the screen named by CarItem::CustomizeView
};

}  // namespace Models
