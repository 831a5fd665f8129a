// Keeps the Text on its object in the current language: its text from a term and its font from a
// secondary term (the font that goes with the language). Follows language changes while enabled.
//
//   { "type": "Localize", "term": "CS/Main/退出", "secondaryTerm": "Fonts" }
//
// An empty term leaves the text as it is; a secondary term without a text in the current language
// leaves the font as it is.
#pragma once

#include <string>

#include "engine/ComponentRegistry.h"

namespace engine {

class Localize : public Behaviour {
public:
    ENGINE_COMPONENT(Localize)
    void SerializeFields(FieldVisitor& v) override;

    const std::string& Term() const { return term_; }
    const std::string& SecondaryTerm() const { return secondaryTerm_; }
    // Sets both terms and applies them at once.
    void SetTerm(std::string term, std::string secondaryTerm);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Apply();

    std::string term_;
    std::string secondaryTerm_;
    int languageToken_ = 0;
};

}  // namespace engine
