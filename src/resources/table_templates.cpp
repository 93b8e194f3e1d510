#include "resources/dialog_template.h"

namespace zepo {

std::span<const DialogTemplate> tableDialogTemplates() {
    return {};
}

}  // namespace zepo
