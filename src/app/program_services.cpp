/*
 * Builds one object that owns the formula evaluator, the measurement devices and the journal, and
 * hands it out as AppServices.
 */
#include "app/program_services.h"

#include "files/journal_file.h"
#include "formula/formula_evaluator.h"
#include "measure/measurement_devices.h"

namespace zepo {
namespace {

class ProgramServices final : public AppServices {
public:
    ProgramServices(MillisecondClock& clock, Desktop& desktop, MathErrorHandler& mathErrors,
                    uint32_t randomSeed)
        : m_formula(mathErrors, randomSeed), m_devices(clock, desktop) {}

    // The getters return references to members, so these are valid only while this object lives.
    FormulaEvaluator& formula() override { return m_formula; }
    MeasurementDevices& devices() override { return m_devices; }
    JournalFile& journal() override { return m_journal; }

private:
    // Members are built in this order, whatever the initialiser list says, and destroyed in
    // reverse.
    FormulaEvaluator m_formula;
    MeasurementDevices m_devices;
    JournalFile m_journal;
};

}  // namespace

std::unique_ptr<AppServices> buildProgramServices(MillisecondClock& clock, Desktop& desktop,
                                                  MathErrorHandler& mathErrors,
                                                  uint32_t randomSeed) {
    return std::make_unique<ProgramServices>(clock, desktop, mathErrors, randomSeed);
}

}  // namespace zepo
