/*
 * Computes simulated input voltages over time, reads their description from text and converts
 * volts to the byte a converter would deliver. Time is first folded into the current period, and
 * the shape is then evaluated from that phase. The model itself stays unchanged; only noise needs
 * memory, which the caller owns and passes in.
 */
#include "simulators/signal_model.h"

#include <array>
#include <charconv>
#include <cmath>
#include <numbers>
#include <utility>

namespace zepo {
namespace {

constexpr std::array<std::pair<std::string_view, SignalModel::Shape>, 7> kShapes{{
    {"constant", SignalModel::Shape::Constant},
    {"ramp", SignalModel::Shape::Ramp},
    {"sine", SignalModel::Shape::Sine},
    {"square", SignalModel::Shape::Square},
    {"rc-charge", SignalModel::Shape::RcCharge},
    {"rc-discharge", SignalModel::Shape::RcDischarge},
    {"noise", SignalModel::Shape::Noise},
}};

std::optional<double> parseNumber(std::string_view s) {
    double v = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    // The whole text must be a number, so "5V" fails; from_chars accepts "inf" and "nan", which
    // the last test refuses.
    if (ec != std::errc() || end != s.data() + s.size() || !std::isfinite(v)) return {};
    return v;
}

/// Where t lies in the current period, 0 <= phase < period (t itself without a period).
double phaseOf(double t, double period) {
    if (!(period > 0)) return t;
    const double p = std::fmod(t, period);
    // fmod keeps the sign of t: for t = -3 and a period of 10 it gives -3, which becomes 7.
    return p < 0 ? p + period : p;
}

}  // namespace

double SignalModel::valueAt(double t, uint32_t& noiseState) const {
    const double phase = phaseOf(t, period);
    // Without a period the fraction stays 0, so a ramp or sine rests at its starting value, while
    // the RC shapes use the phase and run through once.
    const double fraction = period > 0 ? phase / period : 0.0;
    switch (shape) {
        case Shape::Constant:
            return offset;
        case Shape::Ramp:
            return offset + amplitude * fraction;
        case Shape::Sine:
            return offset + amplitude * std::sin(2 * std::numbers::pi * fraction);
        case Shape::Square:
            return offset + (fraction < 0.5 ? amplitude : 0.0);
        case Shape::RcCharge:
            return offset + amplitude * (1 - std::exp(-phase / tau));
        case Shape::RcDischarge:
            return offset + amplitude * std::exp(-phase / tau);
        case Shape::Noise: {
            // Unsigned arithmetic wraps without harm. The low bits of such a generator repeat
            // quickly, hence the shift by 8 below.
            noiseState = noiseState * 1664525u + 1013904223u;
            const double u = (noiseState >> 8) / double(1u << 24);  // 0 <= u < 1
            return offset + amplitude * (2 * u - 1);
        }
    }
    return offset;
}

std::optional<SignalModel> parseSignal(std::string_view text) {
    SignalModel m;
    // A bare number is tried first, so "1.2" needs no shape name.
    if (auto v = parseNumber(text)) {
        m.offset = *v;
        return m;
    }
    const std::size_t colon = text.find(':');
    const std::string_view name = text.substr(0, colon);
    bool known = false;
    for (const auto& [n, shape] : kShapes) {
        if (n == name) {
            m.shape = shape;
            known = true;
        }
    }
    if (!known) return {};
    std::string_view rest =
        colon == std::string_view::npos ? std::string_view() : text.substr(colon + 1);
    // Unnamed settings keep their defaults and a repeated key takes its last value. A trailing
    // comma is accepted because the rest is then empty, but an empty item before another one fails
    // for lack of '='.
    while (!rest.empty()) {
        const std::size_t comma = rest.find(',');
        const std::string_view item = rest.substr(0, comma);
        rest = comma == std::string_view::npos ? std::string_view() : rest.substr(comma + 1);
        const std::size_t eq = item.find('=');
        if (eq == std::string_view::npos) return {};
        const auto v = parseNumber(item.substr(eq + 1));
        if (!v) return {};
        // tau must be positive because it is a divisor; a period of 0 or less is allowed and means
        // no repetition.
        const std::string_view key = item.substr(0, eq);
        if (key == "offset")
            m.offset = *v;
        else if (key == "amplitude")
            m.amplitude = *v;
        else if (key == "period")
            m.period = *v;
        else if (key == "tau" && *v > 0)
            m.tau = *v;
        else
            return {};
    }
    return m;
}

std::string signalShapeNames() {
    std::string s;
    for (const auto& [n, shape] : kShapes) {
        if (!s.empty()) s += ", ";
        s += n;
    }
    return s;
}

uint8_t voltsToRaw(double volts, double fullScale) {
    const double raw = std::round(volts / fullScale * 255.0);
    // Limits are applied before the cast, because converting a double outside the range of uint8_t
    // is undefined.
    if (!(raw > 0)) return 0;  // also NaN
    if (raw >= 255) return 255;
    return static_cast<uint8_t>(raw);
}

}  // namespace zepo
