#pragma once

// Signals for the simulated interfaces: what a simulated input shows at a time.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace zepo {

struct SignalModel {
    enum class Shape { Constant, Ramp, Sine, Square, RcCharge, RcDischarge, Noise };
    Shape shape = Shape::Constant;
    double offset = 2.5;     ///< volts: the constant level, or the base of the others
    double amplitude = 1.0;  ///< volts
    double period = 10.0;    ///< seconds; the RC shapes restart after it when it is > 0
    double tau = 2.0;        ///< seconds, RC time constant

    /// Volts at t seconds. Noise draws from state, so it needs a mutable model.
    double valueAt(double t, uint32_t& noiseState) const;
};

/// "constant:offset=1.2", "sine:offset=2.5,amplitude=2,period=10", "rc-charge:amplitude=5,tau=3",
/// or a bare number of volts for a constant. Nothing when the text is not understood.
std::optional<SignalModel> parseSignal(std::string_view text);
/// The shapes as parseSignal names them, for a usage text.
std::string signalShapeNames();

/// Volts as the box's converter gives them: full scale 5 V or 2.55 V over 0..255, rounded,
/// clamped.
uint8_t voltsToRaw(double volts, double fullScale);

}  // namespace zepo
