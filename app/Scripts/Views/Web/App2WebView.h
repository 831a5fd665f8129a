// The in-app web page screen, always opened on the view stack.
#pragma once

#include "UIExtensions/ViewBehaviour.h"

class App2WebView : public ViewBehaviour {
public:
    ENGINE_COMPONENT(App2WebView)
};
