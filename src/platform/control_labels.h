#pragma once

// What a screen reader calls each control of a dialog template, found in the template as a
// sighted reader finds it: a button by its own text, a field by the static text in front of it
// or above it, and every control by the group box or headed panel it stands in.

#include <string>
#include <vector>

#include "platform/dialog_template.h"

namespace zepo {

struct ControlLabel {
    /// The control's name without '&' marks; empty where the control's own text serves.
    std::string name;
    /// The caption of the group the control stands in, or empty.
    std::string group;
    /// The index of the static text that labels the control, or -1.
    int labelIndex = -1;
};

/// One entry per control of t, in the template's order.
std::vector<ControlLabel> controlLabels(const DialogTemplate& t);

/// A control's text as read: mnemonic marks taken out ("&&" stays one '&'), spaces trimmed.
std::string readableText(const char* text);

}  // namespace zepo
