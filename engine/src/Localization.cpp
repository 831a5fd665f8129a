/*
 * Resolves terms to display texts through the table of the current language, falling back to a
 * readable piece of the term itself. Everything works on one process-wide state: the tables by
 * language code, the current code and the change handlers. LoadTables feeds files into that state
 * through AddTable, and lookups only read it. Switching the language loads nothing; it selects
 * another table and then notifies the handlers. No lock guards the state.
 */
#include "engine/Localization.h"

#include <fstream>
#include <iostream>
#include <iterator>
#include <vector>

#include "engine/Json.h"

namespace engine {

namespace {

constexpr std::string_view kDefaultLanguage = "zh-CN";

using Table = std::map<std::string, std::string, std::less<>>;

struct State {
    std::map<std::string, Table, std::less<>> tables;
    std::string language{kDefaultLanguage};
    std::map<int, std::function<void()>> handlers;
    // Counts up and is not reused, so a stale token cannot remove a handler subscribed later.
    int nextToken = 1;
};

// Constructed on first use, so screens' static strings may resolve during static initialisation.
State& Shared() {
    static State state;
    return state;
}

}  // namespace

void Localization::LoadTables(const std::filesystem::path& folder) {
    std::error_code error;
    // With the error_code overload, a folder that cannot be opened gives the end iterator, so the
    // loop body does not run.
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        if (!entry.is_regular_file() || entry.path().extension() != ".json") continue;
        std::ifstream file(entry.path(), std::ios::binary);
        const std::string text{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
        using Terms = std::map<std::string, std::string>;
        Result<Terms> terms = file ? json::FromJson<Terms>(text) : Error{"cannot read the file"};
        if (!terms) {
            std::cerr << "Localization: skipped " << entry.path().string() << ": " << terms.Error().message << '\n';
            continue;
        }
        // The file name without its extension is the language code: "zh-CN.json" fills the table
        // "zh-CN".
        AddTable(entry.path().stem().string(), std::move(terms).Value());
    }
}

void Localization::AddTable(std::string language, std::map<std::string, std::string> terms) {
    Table& table = Shared().tables[std::move(language)];
    // Merges into what is there: a repeated term takes the newer text, and terms absent from this
    // call stay.
    for (auto& [term, text] : terms) table.insert_or_assign(term, std::move(text));
}

void Localization::SetLanguage(std::string code) {
    State& state = Shared();
    if (code == state.language) return;
    // Set before the handlers run, so a handler that calls Get already receives the new language's
    // texts.
    state.language = std::move(code);
    // Handlers may subscribe or unsubscribe while being notified.
    std::vector<std::function<void()>> handlers;
    // Works from copies, so a handler unsubscribed during the round is still called in it, and a
    // new one waits for the next change.
    for (const auto& [token, handler] : state.handlers) handlers.push_back(handler);
    for (const auto& handler : handlers) handler();
}

const std::string& Localization::CurrentLanguage() { return Shared().language; }

bool Localization::TryGet(std::string_view term, std::string& text) {
    const State& state = Shared();
    const auto table = state.tables.find(state.language);
    if (table == state.tables.end()) return false;
    const auto found = table->second.find(term);
    if (found == table->second.end()) return false;
    text = found->second;
    return true;
}

std::string Localization::Get(std::string_view term) {
    std::string text;
    if (TryGet(term, text)) return text;
    const std::size_t slash = term.rfind('/');
    // "menu/start" yields "start", and a term without a slash is returned whole.
    return std::string(slash == std::string_view::npos ? term : term.substr(slash + 1));
}

int Localization::SubscribeLanguageChanged(std::function<void()> handler) {
    State& state = Shared();
    state.handlers.emplace(state.nextToken, std::move(handler));
    return state.nextToken++;
}

void Localization::Unsubscribe(int token) { Shared().handlers.erase(token); }

void Localization::Reset() {
    State& state = Shared();
    state.tables.clear();
    state.language = kDefaultLanguage;
}

}  // namespace engine
