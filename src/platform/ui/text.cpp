// Text: the shown text goes through the engine's translator.
#include "platform/ui/text.hpp"

#include "platform/engine/engine.hpp"
#include "platform/ui/translator.hpp"

namespace driftwood::platform {

std::string Text::DisplayText() const {
    Translator* translator = engine().services().translator;
    return translator ? translator->Translate(text) : text;
}

}  // namespace driftwood::platform
