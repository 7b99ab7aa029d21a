#pragma once

#include <string>

#include "engine/i18n/Localization.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace lf {

class Text;

// Gives a label its text from a localisation term and named parameters
// ("Level {VALUE}" with VALUE = 12), and writes it again whenever the language
// changes. Put it on the label's object (or point `target` at the label).
class Localize : public Component {
public:
    Ref<Text> target;  // default: the Text on the same object
    std::string Term;
    LocParams Params;

    void SetTerm(std::string term);
    // Sets (or adds) a parameter; with `localize` the label is refreshed at once.
    void SetParameterValue(const std::string& name, std::string value, bool localize = true);
    // Writes the term's text, parameters filled, into the label.
    void OnLocalize();
    // What the label shows for the present term, parameters and language.
    std::string Translation() const;

    // The label's Localize: the one on its object, else a new one aimed at it.
    // Null for no label.
    static Localize* Of(Text* text);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    int _listener = 0;
};

}  // namespace lf
