#pragma once

// The machinery the application state holds beside its records: the formula evaluator, the
// measurement devices and the recovery journal. They belong to the subsystems, so the state
// knows them only by name; app/ builds them.

#include <cstdint>
#include <memory>

namespace zepo {

class Desktop;
class FormulaEvaluator;
class JournalFile;
class MathErrorHandler;
class MillisecondClock;
struct MeasurementDevices;

class AppServices {
public:
    virtual ~AppServices() = default;
    virtual FormulaEvaluator& formula() = 0;
    virtual MeasurementDevices& devices() = 0;
    virtual JournalFile& journal() = 0;
};

/// Builds the services for a state on clock and desktop; the formulas report to mathErrors and
/// seed their RND generator with randomSeed.
using AppServicesBuilder = std::unique_ptr<AppServices> (*)(MillisecondClock& clock,
                                                            Desktop& desktop,
                                                            MathErrorHandler& mathErrors,
                                                            uint32_t randomSeed);

}  // namespace zepo
