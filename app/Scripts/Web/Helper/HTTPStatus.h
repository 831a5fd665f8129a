// The outcome of a server call as its callback receives it.
#pragma once

enum class HTTPStatus {
    OK = 0,
    Error = 1,
    Abort = 2,
    UnAuth = 3,
    // Produced by the login session only: a social-platform account that is not registered yet.
    Unregistered = 4,
};
