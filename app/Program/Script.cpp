/*
 * Turns script text into typed steps, one line at a time. A line loses its comment and outer
 * blanks, its first word is looked up in kVerbs, and the form found there tells ReadOperand how to
 * read the rest into the step. Problems travel back as strings, an empty one meaning success. The
 * first problem drops the steps read so far, so a script holds either all its steps or an error.
 */
#include "Program/Script.h"

#include <algorithm>
#include <array>
#include <optional>
#include <utility>

#include "Program/Numbers.h"
#include "Program/SceneTree.h"

namespace program {

namespace {
using engine::Key;

// Names must match exactly, case included. The message for a wrong key in ReadOperand spells out
// the same names, so a new key has to be added there too, and to the array's size.
constexpr std::array<std::pair<std::string_view, Key>, 12> kKeys{{{"Escape", Key::Escape},
                                                                  {"Return", Key::Return},
                                                                  {"Backspace", Key::Backspace},
                                                                  {"Tab", Key::Tab},
                                                                  {"Space", Key::Space},
                                                                  {"Delete", Key::Delete},
                                                                  {"LeftArrow", Key::LeftArrow},
                                                                  {"RightArrow", Key::RightArrow},
                                                                  {"UpArrow", Key::UpArrow},
                                                                  {"DownArrow", Key::DownArrow},
                                                                  {"Z", Key::Z},
                                                                  {"Y", Key::Y}}};

// What follows the verb: the rest of the line, an object path, one word, a word and seconds, or the
// numbers a pointer step's form names.
enum class Operand { Rest, Path, Word, KeyName, Seconds, WordAndSeconds, Numbers };

// A row of the verb table: how a verb is written, and how its operand is read. ReadNumbers picks a
// reader by the names in numbers, so a new name there needs a branch of its own.
struct VerbForm {
    std::string_view name;
    ScriptVerb verb;
    Operand operand;
    // The numbers of a pointer step in order: X and Y (X1 Y1 X2 Y2), SECONDS, FACTOR or NOTCHES.
    std::string_view numbers = {};
};

// Names are compared whole, so "tap" and "tap-at" do not clash and the order of the rows is free.
constexpr auto kVerbs = std::to_array<VerbForm>({{"tap", ScriptVerb::Tap, Operand::Path},
                                                 {"type", ScriptVerb::Type, Operand::Rest},
                                                 {"type-code", ScriptVerb::TypeCode, Operand::Rest},
                                                 {"key", ScriptVerb::Key, Operand::KeyName},
                                                 {"wait", ScriptVerb::Wait, Operand::Seconds},
                                                 {"until-view", ScriptVerb::UntilView, Operand::WordAndSeconds},
                                                 {"expect-view", ScriptVerb::ExpectView, Operand::Word},
                                                 {"screenshot", ScriptVerb::Screenshot, Operand::Rest},
                                                 {"expect-stored", ScriptVerb::ExpectStored, Operand::Rest},
                                                 {"dump-tree", ScriptVerb::DumpTree, Operand::Rest},
                                                 {"open-plan", ScriptVerb::OpenPlan, Operand::Rest},
                                                 {"tap-at", ScriptVerb::TapAt, Operand::Numbers, "X Y"},
                                                 {"drag", ScriptVerb::Drag, Operand::Numbers, "X1 Y1 X2 Y2 SECONDS"},
                                                 {"pinch", ScriptVerb::Pinch, Operand::Numbers, "X Y FACTOR SECONDS"},
                                                 {"scroll", ScriptVerb::Scroll, Operand::Numbers, "X Y NOTCHES"},
                                                 {"quality", ScriptVerb::Quality, Operand::Word}});

// Names the operand in the message for a step that lacks it. The default serves type-code,
// screenshot and dump-tree, which all take a file.
std::string_view RestName(ScriptVerb verb) {
    switch (verb) {
        case ScriptVerb::Tap: return "an object path";
        case ScriptVerb::Type: return "a text";
        case ScriptVerb::ExpectStored: return "a stored name";
        case ScriptVerb::OpenPlan: return "a plan name";
        default: return "a file name";
    }
}

// The carriage return counts as a blank, so lines ending in CRLF read like those ending in LF.
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

std::string_view Trim(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
    return text;
}

// A "#" inside a word stays: "type a#b" keeps "a#b", while "type a #b" is cut after the "a". A
// step's text therefore cannot hold a "#" that follows a blank.
std::string_view WithoutComment(std::string_view line) {
    for (size_t i = 0; i < line.size(); ++i)
        if (line[i] == '#' && (i == 0 || IsBlank(line[i - 1]))) return line.substr(0, i);
    return line;
}

std::vector<std::string_view> Words(std::string_view text) {
    std::vector<std::string_view> words;
    // Trimming on every round eats the blanks between words, so a run of them never yields an
    // empty word. The words are views into the caller's text.
    while (!(text = Trim(text)).empty()) {
        size_t end = 0;
        while (end < text.size() && !IsBlank(text[end])) ++end;
        words.push_back(text.substr(0, end));
        text.remove_prefix(end);
    }
    return words;
}

// Seconds above 0 into seconds; the problem, or empty when the word reads.
std::string ReadSeconds(const std::string& verb, std::string_view word, double& seconds) {
    // On a problem the caller's seconds keep their value.
    const std::optional<double> value = PositiveNumber(word);
    if (!value) return verb + " needs a number of seconds above 0, not \"" + std::string(word) + "\"";
    seconds = *value;
    return {};
}

// Fills a pointer step's numbers after its form; the problem, or empty when they read.
std::string ReadNumbers(const VerbForm& form, const std::vector<std::string_view>& words, ScriptStep& step) {
    const std::string verb(form.name);
    const std::vector<std::string_view> names = Words(form.numbers);
    // Words and names are matched by position below, so their counts must agree before words[i] is
    // read.
    if (words.size() != names.size()) return verb + " takes " + std::string(form.numbers);
    int coordinates = 0;
    for (size_t i = 0; i < names.size(); ++i) {
        const std::string word(words[i]);
        const std::string_view name = names[i];
        // The first letter is enough, as no other name in kVerbs starts with X or Y.
        if (name.starts_with('X') || name.starts_with('Y')) {
            const std::optional<double> fraction = Fraction(words[i]);
            if (!fraction)
                return verb + " needs " + std::string(name) + " as a fraction of the frame from 0 to 1, not \"" + word +
                       "\"";
            // The first two coordinates go to at, the next two to to. In "drag 0.5 0.6 0.8 0.6 1"
            // the counter runs 0 to 3 and fills at.x, at.y, to.x and to.y in turn. The point must
            // be chosen before the next statement raises the counter.
            engine::Vector2& point = coordinates < 2 ? step.at : step.to;
            (coordinates++ % 2 == 0 ? point.x : point.y) = static_cast<float>(*fraction);
        } else if (name == "SECONDS") {
            if (std::string problem = ReadSeconds(verb, word, step.seconds); !problem.empty()) return problem;
        } else if (name == "FACTOR") {
            const std::optional<double> factor = PositiveNumber(words[i]);
            if (!factor) return verb + " needs a factor above 0, not \"" + word + "\"";
            step.factor = *factor;
        } else {
            // The one name left is NOTCHES; a name without a branch above would also be read as
            // such a count.
            const std::optional<long> notches = NonZeroCount(words[i]);
            if (!notches) return verb + " needs a whole number of notches other than 0, not \"" + word + "\"";
            step.notches = *notches;
        }
    }
    return {};
}

// Fills the step's operand; the problem, or empty when it reads.
std::string ReadOperand(const VerbForm& form, std::string_view rest, ScriptStep& step) {
    const std::string verb(form.name);
    // Only the forms made of single words use these; Rest and Path keep rest whole, so blanks
    // inside a text or an object name survive.
    const std::vector<std::string_view> words = Words(rest);
    auto seconds = [&](std::string_view word) { return ReadSeconds(verb, word, step.seconds); };
    switch (form.operand) {
        case Operand::Rest:
        case Operand::Path: {
            if (rest.empty()) return verb + " needs " + std::string(RestName(form.verb));
            std::string problem;
            // Only the path's syntax is checked, since the object need not exist until the step
            // runs. The segments are dropped and the text is kept for SceneTree::Find.
            if (form.operand == Operand::Path && !SceneTree::Segments(rest, problem)) return verb + ": " + problem;
            step.argument = std::string(rest);
            return {};
        }
        case Operand::Word:
            if (words.size() != 1) return verb + " takes one view name";
            step.argument = std::string(words[0]);
            return {};
        case Operand::KeyName: {
            constexpr std::string_view kControl = "Ctrl+";
            // With no word or several the name stays empty, so words[0] is not read; an empty name
            // matches no key.
            std::string_view name = words.size() == 1 ? words[0] : std::string_view();
            step.control = name.starts_with(kControl);
            // "Ctrl+Z" sets control and looks up "Z", while argument keeps the whole word.
            if (step.control) name.remove_prefix(kControl.size());
            auto key = std::find_if(kKeys.begin(), kKeys.end(), [&](const auto& k) { return k.first == name; });
            if (words.size() != 1 || key == kKeys.end())
                return verb +
                       " takes one key name: Escape, Return, Backspace, Tab, Space, Delete, LeftArrow, RightArrow, UpArrow, DownArrow, Z or Y";
            step.key = key->second;
            step.argument = std::string(words[0]);
            return {};
        }
        case Operand::Seconds:
            if (words.size() != 1) return verb + " takes one number of seconds";
            return seconds(words[0]);
        case Operand::WordAndSeconds:
            if (words.size() != 2) return verb + " takes a view name and a number of seconds";
            step.argument = std::string(words[0]);
            return seconds(words[1]);
        case Operand::Numbers: return ReadNumbers(form, words, step);
    }
    return {};
}
}  // namespace

bool Script::Draws() const {
    return std::any_of(steps.begin(), steps.end(),
                       [](const ScriptStep& s) { return s.verb == ScriptVerb::Screenshot; });
}

Script Script::Parse(std::string_view text) {
    Script script;
    int number = 0;
    while (!text.empty()) {
        // The last line may lack its newline: find then gives npos, which is clipped to the text's
        // size.
        const size_t end = std::min(text.find('\n'), text.size());
        const std::string_view line = Trim(WithoutComment(text.substr(0, end)));
        // Steps over the newline too, clipped for the last line. In "wait 1\nkey Tab" the first
        // round removes 7 characters and the second the 7 that are left.
        text.remove_prefix(std::min(text.size(), end + 1));
        // Counted before blank and comment lines are skipped, so the number is the line's place in
        // the file.
        ++number;
        if (line.empty()) continue;

        // The line is trimmed and not empty, so the verb has at least one character; a verb
        // standing alone is the whole line.
        const std::string_view verb = line.substr(
            0,
            std::min(line.size(), static_cast<size_t>(std::find_if(line.begin(), line.end(), IsBlank) - line.begin())));
        auto form = std::find_if(kVerbs.begin(), kVerbs.end(), [verb](const VerbForm& f) { return f.name == verb; });
        // The step owns a copy of its line, as ReadOperand does for the argument, so steps do not
        // depend on the text passed in.
        ScriptStep step{number, std::string(line)};
        std::string problem = form == kVerbs.end() ? "unknown step \"" + std::string(verb) + "\""
                                                   : ReadOperand(*form, Trim(line.substr(verb.size())), step);
        if (!problem.empty()) {
            script.errorLine = number;
            script.error = std::move(problem);
            script.steps.clear();
            return script;
        }
        // An unknown verb has already returned through its problem, so form points at a row here.
        step.verb = form->verb;
        script.steps.push_back(std::move(step));
    }
    return script;
}

}  // namespace program
