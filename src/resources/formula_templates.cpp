#include "resources/dialog_template.h"

namespace zepo {

std::span<const DialogTemplate> formulaDialogTemplates() {
    return {};
}

}  // namespace zepo
