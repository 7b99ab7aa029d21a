/*
 * Keeps a label's text in step with its term, its parameters and the current language. Enabling
 * subscribes to language changes and writes the text at once; disabling unsubscribes. The setters
 * and the language listener all end in OnLocalize, which puts Translation into the target.
 */
#include "game/core/Localize.h"

#include <algorithm>

#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"

namespace lf {

void Localize::Awake() {
    if (!target) target = GetComponent<Text>();
}

void Localize::OnEnable() {
    // Bound to this component's handle, so a late call after destruction finds nothing.
    Ref<Localize> self(this);
    _listener = Localization::AddLanguageChanged([self] {
        if (Localize* l = self.Get()) l->OnLocalize();
    });
    OnLocalize();
}

void Localize::OnDisable() {
    // Zero stands for no subscription, so a second disable removes nothing.
    if (_listener) Localization::RemoveLanguageChanged(_listener);
    _listener = 0;
}

void Localize::SetTerm(std::string term) {
    Term = std::move(term);
    OnLocalize();
}

void Localize::SetParameterValue(const std::string& name, std::string value, bool localize) {
    auto it = std::find_if(Params.begin(), Params.end(), [&](auto& p) { return p.first == name; });
    if (it != Params.end())
        it->second = std::move(value);
    else
        Params.emplace_back(name, std::move(value));
    // With localize false, several parameters can be set first and the label written once by the
    // last call.
    if (localize) OnLocalize();
}

std::string Localize::Translation() const { return Term.empty() ? std::string() : Localization::Get(Term, Params); }

void Localize::OnLocalize() {
    if (Term.empty()) return;  // an unset term keeps the label's authored text
    if (Text* t = target.Get()) t->text = Translation();
}

Localize* Localize::Of(Text* text) {
    if (!text) return nullptr;
    if (auto* l = text->GetComponent<Localize>()) return l;
    // The new component's Term is empty, so the authored text stays until a term is set.
    auto* l = text->gameObject().AddComponent<Localize>();
    l->target = text;
    return l;
}

}  // namespace lf
