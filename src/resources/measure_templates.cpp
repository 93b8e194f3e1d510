#include "resources/dialog_template.h"

namespace zepo {

std::span<const DialogTemplate> measureDialogTemplates() {
    return {};
}

}  // namespace zepo
