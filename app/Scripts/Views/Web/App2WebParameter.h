// The model of the in-app web page screen.
#pragma once

#include <string>

struct App2WebParameter {
    std::string Url;
    bool IsPortrait = false;    // portrait while the page is shown
    bool UseAppTopBar = false;  // the app's own top bar stays over the page
};
