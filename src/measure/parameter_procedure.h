#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "resources/parameter_dialog.h"
#include "state/dialog_runner.h"

namespace zepo {

struct AppState;

/// MESS_PROC: interface, COM port, card address and the slow measurement's interval.
class MeasurementParameterProcedure : public CommonDialog {
public:
    explicit MeasurementParameterProcedure(AppState& app);

protected:
    void fillControls(DialogControls& controls) override;
    bool readControls(DialogControls& controls) override;

private:
    AppState& m_app;
};

/// Command 701: opens dialog 15.
void openMeasurementParameters(AppState& app);

/// "$3E0" as hexadecimal, "992" as decimal; reading stops at the first character that does not
/// fit; nothing when no digit could be read. The value is taken modulo 2^16.
std::optional<uint16_t> parsePortAddress(std::string_view text);

/// "COM1".."COM4" into the serial link after the parameters' comPort.
void applyComPort(AppState& app);

}  // namespace zepo
