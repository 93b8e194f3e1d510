#pragma once

// The program's dialog templates, by number.

#include <span>

#include "platform/dialog_template.h"

namespace zepo {

/// The template with number id, or null.
const DialogTemplate* findDialogTemplate(int id);

// Each subsystem lists its own templates.
std::span<const DialogTemplate> appDialogTemplates();
std::span<const DialogTemplate> tableDialogTemplates();
std::span<const DialogTemplate> formulaDialogTemplates();
std::span<const DialogTemplate> diagramDialogTemplates();
std::span<const DialogTemplate> statsDialogTemplates();
std::span<const DialogTemplate> measureDialogTemplates();

}  // namespace zepo
