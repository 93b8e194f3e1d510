#include "resources/dialog_template.h"

namespace zepo {

std::span<const DialogTemplate> diagramDialogTemplates() {
    return {};
}

}  // namespace zepo
