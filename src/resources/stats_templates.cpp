#include "resources/dialog_template.h"

namespace zepo {

std::span<const DialogTemplate> statsDialogTemplates() {
    return {};
}

}  // namespace zepo
