// Settings profiles: any bytes read as a profile leave every text terminated within its field
// and the radius and steps positive; what is then written reads back to itself.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "app/program_services.h"
#include "files/private_profile.h"
#include "files/settings_profile.h"
#include "fuzz_require.h"
#include "state/app_state.h"
#include "support/silent_desktop.h"

namespace {

using namespace zepo;
using fuzz::require;
using test::SilentDesktop;

template <std::size_t N>
void requireTerminated(const FixedText<N>& text) {
    require(std::memchr(text.data, '\0', N) != nullptr);
}

void requireSound(const AppState& app) {
    const DiagramSettings& d = app.diagram;
    requireTerminated(d.Titel);
    requireTerminated(d.Notiz);
    requireTerminated(d.Xachse);
    requireTerminated(d.Yachse);
    for (const AxisOptions* a : {&d.xAxis, &d.yAxis}) {
        requireTerminated(a->abs);
        requireTerminated(a->rel);
        require(a->uein > 0);
    }
    require(d.Radius > 0);
    for (const FontChoice* f : {&d.fonts.Titel, &d.fonts.Xachse, &d.fonts.Xnum, &d.fonts.Yachse,
                                &d.fonts.Ynum, &d.fonts.Formel, &d.fonts.Notiz})
        require(std::memchr(f->logFont.lfFaceName, '\0', sizeof f->logFont.lfFaceName) != nullptr);
    const FormulaTexts& t = app.formulaTexts;
    requireTerminated(t.xCalcFormula);
    requireTerminated(t.yCalcFormula);
    requireTerminated(t.xyCalcFormula);
    requireTerminated(t.functionFormula);
    requireTerminated(t.calculatorExpression);
    requireTerminated(t.calculatorVariable);
}

std::string written(const AppState& app) {
    PrivateProfile fresh = PrivateProfile::parse("");
    storeProfile(app, fresh);
    return fresh.serialize();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    ManualClock clock;
    SilentDesktop desktop;
    AppState app(clock, desktop, buildProgramServices);
    PrivateProfile profile = PrivateProfile::parse(bytes);
    applyProfile(app, profile);
    requireSound(app);

    // Writing into the same profile keeps its other lines and finds every key again.
    storeProfile(app, profile);
    const std::string merged = profile.serialize();
    AppState second(clock, desktop, buildProgramServices);
    applyProfile(second, PrivateProfile::parse(merged));
    requireSound(second);

    // After one pass through the file (blanks trimmed, texts cut, "%lg"), the settings are
    // a fixed point of writing and reading.
    const std::string once = written(second);
    AppState third(clock, desktop, buildProgramServices);
    applyProfile(third, PrivateProfile::parse(once));
    require(written(third) == once);
    return 0;
}
