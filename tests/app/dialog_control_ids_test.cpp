/*
 * Opens each dialog through the application, with a script acting as the user, and checks that its
 * procedure touches only controls which the template has and whose kind suits the use. FakeDialog
 * records each use while useEveryControl works through the template; expectUsesFitTemplate then
 * compares that record with the template. The script runs inside the call that opens the dialog.
 */
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>

#include "app/command_dispatch.h"
#include "platform/dialog_template.h"
#include "resources/about_dialog.h"
#include "resources/axis_options_dialog.h"
#include "resources/calculator_dialog.h"
#include "resources/column_name_dialog.h"
#include "resources/diagram_options_dialog.h"
#include "resources/dialog_templates.h"
#include "resources/formula_dialog.h"
#include "resources/mean_values_dialog.h"
#include "resources/parameter_dialog.h"
#include "resources/port_chooser_dialog.h"
#include "resources/regressions_dialog.h"
#include "resources/scanner_dialog.h"
#include "resources/x_column_dialog.h"
#include "resources/xy_recorder_dialog.h"
#include "resources/yt_recorder_dialog.h"
#include "support/test_support.h"
#include "table/column_name.h"

namespace zepo {
namespace {

using test::FakeDialog;
using Use = FakeDialog::Use;
using K = ControlKind;

// Decides by control kind alone. A check box, for example, serves Text, Check and Click, but not
// List or Drawing.
bool kindServes(K kind, Use use) {
    switch (use) {
        case Use::Text:
            return kind != K::Shade && kind != K::OwnerDrawButton && kind != K::Custom &&
                   kind != K::ListBox && kind != K::ComboBox && kind != K::ScrollBar;
        case Use::Check:
            return kind == K::CheckBox || kind == K::RadioButton;
        case Use::List:
            return kind == K::ComboBox || kind == K::ListBox;
        case Use::Drawing:
            return kind == K::OwnerDrawButton || kind == K::Custom;
        case Use::Click:
            return kind == K::PushButton || kind == K::DefPushButton || kind == K::CheckBox ||
                   kind == K::RadioButton || kind == K::OwnerDrawButton;
        case Use::Enable:
        case Use::Focus:
            return true;
    }
    return false;
}

const char* nameOf(Use use) {
    // Indexed by the value of Use, so the order here must follow the order of the enumerators.
    constexpr const char* names[] = {"text",  "check",   "enable", "list",
                                     "focus", "drawing", "click"};
    return names[static_cast<int>(use)];
}

/// What a user could do with every control of the template, ending with OK: each edit typed
/// into, each button, box and picture clicked, each list chosen from, the timer run and each
/// owner-drawn control drawn.
void useEveryControl(FakeDialog& d) {
    const DialogTemplate* t = findDialogTemplate(d.templateId);
    // A failed ASSERT leaves only this function; the caller goes on, which is why
    // expectUsesFitTemplate looks for the template again.
    ASSERT_TRUE(t);
    for (const ControlTemplate& c : t->controls) {
        // OK and Cancel are left out so that they don't end the dialog before the other controls
        // have had their turn. Once something else has ended it, the remaining controls are
        // skipped.
        if (c.id < 0 || c.id == IDOK || c.id == IDCANCEL || d.ended) continue;
        switch (c.kind) {
            case K::Edit:
                // Types the text the fake already holds, so the edit is exercised without choosing
                // a new value for it.
                d.type(c.id, d.texts[c.id]);
                break;
            case K::ComboBox:
            case K::ListBox:
                d.select(c.id, 0);
                break;
            case K::OwnerDrawButton:
            case K::Custom:
                d.drawItem(c.id);
                // Custom controls are only drawn; owner-drawn buttons are also clicked, after the
                // drawing.
                if (c.kind == K::OwnerDrawButton) d.click(c.id);
                break;
            case K::PushButton:
            case K::DefPushButton:
            case K::CheckBox:
            case K::RadioButton:
                d.click(c.id);
                break;
            default:
                break;  // static controls send nothing
        }
        // Posted messages are delivered after each control, so their effects are in place before
        // the next one is used.
        d.deliverPosted();
    }
    d.tick();
    d.tick();
    // OK comes last, and only if no control or timer tick has ended the dialog already.
    if (!d.ended) d.click(IDOK);
}

/// Every control the procedure reached exists in its template, as a kind that does what was
/// asked of it.
void expectUsesFitTemplate(const FakeDialog& d) {
    const DialogTemplate* t = findDialogTemplate(d.templateId);
    ASSERT_TRUE(t);
    std::set<std::pair<int, int>> reported;
    for (const FakeDialog::UsedControl& u : d.used) {
        // Each pair of control and use is judged once, so a control written many times gives one
        // failure instead of many.
        if (!reported.insert({u.id, static_cast<int>(u.use)}).second) continue;
        const ControlTemplate* control = nullptr;
        for (const ControlTemplate& c : t->controls)
            if (c.id == u.id) control = &c;
        if (!control) {
            ADD_FAILURE() << "control " << u.id << " (" << nameOf(u.use) << ") is not in template "
                          << d.templateId;
            // There is no kind to check without a control, and going on would dereference null.
            continue;
        }
        EXPECT_TRUE(kindServes(control->kind, u.use))
            << "control " << u.id << " of template " << d.templateId << " takes no "
            << nameOf(u.use);
    }
}

TEST(DialogControlIds, EveryProcedureReachesOnlyControlsOfItsTemplate) {
    struct Case {
        int templateId;
        std::function<void(AppState&)> open;
    };
    // The id is captured by value because the returned function outlives this call.
    const auto command = [](int id) { return [id](AppState& app) { dispatchCommand(app, id); }; };
    // CmdGenerate opens a different dialog depending on the current column: the cases expect the X
    // column dialog for column 0 and the Y column dialog for column 2. The column must therefore
    // be set before the dispatch.
    const auto onColumn = [](int column) {
        return [column](AppState& app) {
            app.editor.currentColumn = column;
            dispatchCommand(app, CmdGenerate);
        };
    };
    const Case cases[] = {
        {about_dialog::kTemplate, command(CmdAbout)},
        {diagram_options_dialog::kTemplate, command(CmdDiagram)},
        {axis_options_dialog::kXTemplate, command(CmdXAxis)},
        {axis_options_dialog::kYTemplate, command(CmdYAxis)},
        {regressions_dialog::kTemplate, command(CmdRegressions)},
        {mean_values_dialog::kTemplate, command(CmdMeans)},
        {kTransformXDialog, command(CmdTransformX)},
        {kTransformYDialog, command(CmdTransformY)},
        {kLinkAxesDialog, command(CmdLinkAxes)},
        {kFunctionDialog, command(CmdFunction)},
        {kYColumnDialog, onColumn(2)},
        {kCalculatorDialog, command(CmdCalculator)},
        {x_column_dialog::kTemplate, onColumn(0)},
        {column_name_dialog::kTemplate, [](AppState& app) { editColumnName(app, 1); }},
        {kParameterDialog, command(CmdParameters)},
        {kPortChooserDialog, command(CmdPortChooser)},
        {kYtRecorderDialog, command(CmdYtRecorder)},
        {kXyRecorderDialog, command(CmdXyRecorder)},
        {kScannerDialog, command(CmdHameg)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.templateId);
        // A fresh application for each case keeps the changes made in one dialog away from the
        // next.
        test::TestApp t;
        // Set by the script. Without it, a command that opened no dialog would pass, since none of
        // the checks inside the script would run.
        bool ran = false;
        t.desktop.dialogScripts.push_back([&](FakeDialog& d) {
            ran = true;
            EXPECT_EQ(d.templateId, c.templateId);
            useEveryControl(d);
            expectUsesFitTemplate(d);
        });
        c.open(t.app);
        EXPECT_TRUE(ran);
    }
}

}  // namespace
}  // namespace zepo
