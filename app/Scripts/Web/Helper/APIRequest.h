// One request to the server in flight.
#pragma once

#include <functional>
#include <string>

class APIRequest {
public:
    // Source of the progress text; none while the request shows no progress.
    std::function<std::string()> progressFunc;

    // The waiting overlay's progress text; empty without a source.
    std::string Progress() const { return progressFunc ? progressFunc() : std::string(); }
};
