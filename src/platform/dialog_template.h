#pragma once

// Dialog templates as data: a table of controls with kind, id, text, position and size in
// dialog units, and style flags, written straight from each dialog's description. Texts are
// UTF-8 in the source; the shell shows them as they are and hands them to procedures as cp1252.
// The program's templates are in resources/dialog_templates.h.

#include <cstdint>
#include <span>

namespace zepo {

enum class ControlKind {
    PushButton,
    DefPushButton,  ///< the default button (Return)
    RadioButton,    ///< auto radio button; a run of them from a Group flag forms one group
    CheckBox,       ///< auto check box
    Edit,
    Text,  ///< static text, left aligned
    CenteredText,
    RightText,
    GroupBox,
    Shade,            ///< a sunken panel (the BorShade control)
    OwnerDrawButton,  ///< drawn by the procedure's onDrawItem
    ListBox,
    ComboBox,   ///< drop-down list
    Custom,     ///< an owner-drawn area without button behaviour (plot areas)
    ScrollBar,  ///< horizontal
};

// Style flags.
constexpr unsigned kGroup = 1u << 0;  ///< starts a group (radio buttons, tab order)
constexpr unsigned kTabStop = 1u << 1;
constexpr unsigned kReadOnly = 1u << 2;  ///< edit control the user cannot change
constexpr unsigned kMultiLine = 1u << 3;
constexpr unsigned kDisabled = 1u << 4;
constexpr unsigned kBorder = 1u << 5;
constexpr unsigned kVertical = 1u << 6;  ///< scroll bar orientation

struct ControlTemplate {
    ControlKind kind;
    int id;  ///< -1 for controls the procedure never addresses
    const char* text;
    int16_t x, y, width, height;
    unsigned style = 0;
    /// Edits: the most characters the field accepts, as many as the text's record keeps.
    int16_t textLimit = 0;
    /// A name for a screen reader where no text of the dialog tells what the control is.
    const char* name = nullptr;
};

struct DialogTemplate {
    int id;
    const char* caption;
    int16_t x, y, width, height;
    const char* fontName;
    int fontSize;  ///< points
    std::span<const ControlTemplate> controls;
};

}  // namespace zepo
