#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "state/dialog_runner.h"

namespace zepo {

struct AppState;

constexpr int kParameterDialog = 15;

// Control ids of dialog 15.
constexpr int kIdInterfaceFirst = 101;  ///< 101..106 in the order of InterfaceChoice
constexpr int kIdInterfaceLast = 106;
constexpr int kIdComFirst = 111;  ///< COM1..COM4
constexpr int kIdComLast = 114;
constexpr int kIdPortAddress = 115;
constexpr int kIdInterval = 120;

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
