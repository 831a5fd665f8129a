#include "Views/Web/App2WebView.h"

ENGINE_REGISTER_COMPONENT(App2WebView)
