#include "Views/Home/HomeView.h"

ENGINE_REGISTER_COMPONENT(HomeView)
