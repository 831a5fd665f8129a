#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace engine {

// Texts of the current language by term ("CS/Main/退出"). A term without a text falls back to
// its part after the last '/'. Main thread only.
class Localization {
public:
    // Every "<language>.json" in `folder` is a flat object {"term": "text"}; a missing folder has
    // no tables, a malformed file is skipped with a message on stderr.
    static void LoadTables(const std::filesystem::path& folder);
    // Adds to the language's table; existing terms are replaced.
    static void AddTable(std::string language, std::map<std::string, std::string> terms);

    static void SetLanguage(std::string code);    // notifies subscribers when the language changes
    static const std::string& CurrentLanguage();  // "zh-CN" until set

    static bool TryGet(std::string_view term, std::string& text);  // current language only
    static std::string Get(std::string_view term);

    static int SubscribeLanguageChanged(std::function<void()> handler);  // returns the token
    static void Unsubscribe(int token);

    static void Reset();  // drops the tables and restores the default language
};

struct LocalizedString {
    std::string Term;

    std::string Text() const { return Localization::Get(Term); }
};

}  // namespace engine
