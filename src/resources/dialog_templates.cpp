/*
 * Finds a dialog template by number, going through the subsystems' lists in a fixed order; the
 * first match wins, and the pointer leads into that list itself, not to a copy.
 */
#include "resources/dialog_templates.h"

namespace zepo {

const DialogTemplate* findDialogTemplate(int id) {
    for (auto list : {appDialogTemplates(), tableDialogTemplates(), formulaDialogTemplates(),
                      diagramDialogTemplates(), statsDialogTemplates(), measureDialogTemplates()}) {
        for (const DialogTemplate& t : list)
            if (t.id == id) return &t;
    }
    return nullptr;
}

}  // namespace zepo
