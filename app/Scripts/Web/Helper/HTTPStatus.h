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

// The value's name as written above, for messages and logs.
constexpr const char* HTTPStatusName(HTTPStatus status) {
    switch (status) {
        case HTTPStatus::OK: return "OK";
        case HTTPStatus::Error: return "Error";
        case HTTPStatus::Abort: return "Abort";
        case HTTPStatus::UnAuth: return "UnAuth";
        case HTTPStatus::Unregistered: return "Unregistered";
    }
    return "?";
}
