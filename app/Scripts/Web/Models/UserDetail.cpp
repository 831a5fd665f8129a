/*
 * Writes the profile details in their packed form and reads both packed forms back. Read looks at
 * the fourth character to pick the form: the current one goes to the JSON reader, while older text
 * is cut at "/" into fields and each field at its own separator. The two results don't mix: either
 * Detail is filled, or the plain lists are.
 */
#include "Web/Models/UserDetail.h"

#include <charconv>

#include "engine/Json.h"
#include "engine/Utf8.h"

namespace {

constexpr std::string_view kPackPrefix = "///";

// The pieces of text between separators, empty ones included.
std::vector<std::string_view> Split(std::string_view text, char separator) {
    // Empty text still gives one empty piece, so the result is never empty; "a//b" gives "a", ""
    // and "b".
    std::vector<std::string_view> pieces;
    for (std::size_t start = 0;;) {
        const std::size_t end = text.find(separator, start);
        pieces.push_back(text.substr(start, end - start));  // npos - start: the rest
        if (end == std::string_view::npos) return pieces;
        start = end + 1;
    }
}

// The non-zero whole numbers among the pieces.
std::vector<int> Numbers(std::string_view field, char separator) {
    std::vector<int> numbers;
    for (const std::string_view piece : Split(field, separator)) {
        int number = 0;
        const auto [end, error] = std::from_chars(piece.data(), piece.data() + piece.size(), number);
        // The whole piece must be a number: from_chars stops at the first bad character, so "7x"
        // would otherwise pass as 7. "12:0:7x:7" split at ":" gives 12 and 7.
        if (error == std::errc() && end == piece.data() + piece.size() && number != 0) numbers.push_back(number);
    }
    return numbers;
}

// Whether the fourth UTF-8 character is "{": the mark of the current packed form.
bool IsCurrentForm(std::string_view details) {
    // Three characters can take more than three bytes, so the offset is counted in bytes; the size
    // check covers texts of three characters or fewer.
    const size_t fourth = engine::utf8::PrefixBytes(details, 3);
    return fourth < details.size() && details[fourth] == '{';
}

}  // namespace

std::string UserDetail::Pack() const { return std::string(kPackPrefix) + engine::json::ToJson(*this); }

UnpackedUserDetail UnpackedUserDetail::Read(std::string_view details) {
    UnpackedUserDetail unpacked;
    if (IsCurrentForm(details)) {
        // The search for a character other than "/" can't come up empty, as IsCurrentForm has
        // found a "{". Unreadable JSON leaves Detail unset and isn't tried as the older form.
        if (auto detail = engine::json::FromJson<UserDetail>(details.substr(details.find_first_not_of('/'))))
            unpacked.Detail = std::move(detail).Value();
        return unpacked;
    }
    if (details.empty()) return unpacked;
    const std::vector<std::string_view> fields = Split(details, '/');
    unpacked.Birthday = Numbers(fields[0], '-');
    if (fields.size() > 1) {
        for (const std::string_view name : Split(fields[1], '-')) {
            if (!name.empty()) unpacked.Birthplace.emplace_back(name);
        }
    }
    if (fields.size() > 2) unpacked.InterestCarsStyleID = Numbers(fields[2], ':');
    return unpacked;
}
