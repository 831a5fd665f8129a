// The standard home screen: the app's title and the catalogue entry.
#pragma once

#include "UIExtensions/ViewBehaviour.h"

class HomeView : public ViewBehaviour {
public:
    ENGINE_COMPONENT(HomeView)
};
