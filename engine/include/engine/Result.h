// The outcome of an operation that can fail: its value, or an Error saying why there is none.
//
//   Result<std::shared_ptr<const Template>> parsed = Template::Parse(text, "Panel");
//   if (!parsed) Debug::LogError(parsed.Error().message);
//   else Instantiate(**parsed);
//
// A function fails by returning an Error and succeeds by returning its value. Result<void> is for
// operations without a value; a default-constructed one succeeds. The value is there only on
// success (asking for it otherwise throws std::bad_variant_access); the error of a success is empty.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <variant>

namespace engine {

// Why an operation failed.
struct Error {
    std::string message;
    // The place in the input the message is about (a key path in a document), for callers that
    // report it apart from the message; empty when it names none.
    std::string where;
};

namespace detail {
inline const Error& NoError() {
    static const Error none;
    return none;
}
}  // namespace detail

template <class T>
class [[nodiscard]] Result {
public:
    Result(T value) : state_(std::in_place_index<0>, std::move(value)) {}
    Result(engine::Error error) : state_(std::in_place_index<1>, std::move(error)) {}

    bool Ok() const { return state_.index() == 0; }
    explicit operator bool() const { return Ok(); }

    T& Value() & { return std::get<0>(state_); }
    const T& Value() const& { return std::get<0>(state_); }
    T&& Value() && { return std::get<0>(std::move(state_)); }
    T& operator*() & { return Value(); }
    const T& operator*() const& { return Value(); }
    T* operator->() { return &Value(); }
    const T* operator->() const { return &Value(); }

    const engine::Error& Error() const {
        const engine::Error* error = std::get_if<1>(&state_);
        return error ? *error : detail::NoError();
    }

private:
    std::variant<T, engine::Error> state_;
};

template <>
class [[nodiscard]] Result<void> {
public:
    Result() = default;
    Result(engine::Error error) : error_(std::move(error)) {}

    bool Ok() const { return !error_; }
    explicit operator bool() const { return Ok(); }

    const engine::Error& Error() const { return error_ ? *error_ : detail::NoError(); }

private:
    std::optional<engine::Error> error_;
};

}  // namespace engine
