#include "app/qt_measurement_backends.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>

#include "measure/measurement_devices.h"
#include "measure/qt_abort_key.h"
#include "measure/qt_port_choices.h"
#include "measure/qt_serial_backend.h"
#include "measure/qt_serial_port_list.h"
#include "measure/registry_serial_port_list.h"
#include "platform/text_encoding.h"
#include "simulators/signal_model.h"
#include "simulators/simulated_card.h"
#include "simulators/simulated_oscilloscope.h"
#include "state/app_state.h"

namespace zepo {
namespace {

/// The card's ports through /dev/port: the file offset is the I/O address.
class DevPortCard : public CardBackend {
public:
    explicit DevPortCard(int fd) : m_fd(fd) {}
    ~DevPortCard() override { ::close(m_fd); }
    void write(uint16_t address, uint8_t value) override {
        if (::pwrite(m_fd, &value, 1, address) != 1) return;  // nothing to do about it
    }
    uint8_t read(uint16_t address) override {
        uint8_t value = 0xFF;
        if (::pread(m_fd, &value, 1, address) != 1) return 0xFF;
        return value;
    }

private:
    int m_fd;
};

SignalModel signalFromEnvironment(const char* variable, const SignalModel& fallback) {
    const char* text = std::getenv(variable);
    if (!text || !*text) return fallback;
    if (auto m = parseSignal(text)) return *m;
    std::fprintf(stderr, "zepo: %s not understood: %s\n", variable, text);
    return fallback;
}

std::unique_ptr<CardBackend> simulatedCard(AppState& app) {
    SignalModel e1;
    e1.shape = SignalModel::Shape::Sine;
    e1.offset = 2.5;
    e1.amplitude = 2.0;
    e1.period = 20.0;
    SignalModel e2;
    e2.shape = SignalModel::Shape::RcCharge;
    e2.offset = 0.0;
    e2.amplitude = 4.5;
    e2.tau = 5.0;
    e2.period = 30.0;
    auto card = std::make_unique<SimulatedCard>();
    card->attach(std::make_unique<CompactBoxModel>(app.clock,
                                                   signalFromEnvironment("ZEPO_SIM_E1", e1),
                                                   signalFromEnvironment("ZEPO_SIM_E2", e2)));
    SimulatedScopeSettings scope;
    scope.inputs = {signalFromEnvironment("ZEPO_SIM_CH1", scope.inputs[0]),
                    signalFromEnvironment("ZEPO_SIM_CH2", scope.inputs[1])};
    card->attach(std::make_unique<SimulatedOscilloscope>(app.clock, scope));
    return card;
}

}  // namespace

void installMeasurementBackends(AppState& app, const char* devPortPath) {
    SerialLink& serial = app.devices.serial;
    serial.setPortChoices(std::make_unique<QtPortChoices>(QtPortChoices::userFile()));
#ifdef _WIN32
    serial.setPortList(std::make_unique<RegistrySerialPortList>());
#else
    const char* byId = std::getenv("ZEPO_SERIAL_BY_ID");  // tests plug their adapters there
    serial.setPortList(
        std::make_unique<QtSerialPortList>(byId && *byId ? byId : "/dev/serial/by-id"));
#endif
    serial.setBackend(std::make_unique<QtSerialBackend>(
        [&serial](std::string_view name) { return serial.devicePath(name); }));
    app.devices.setAbortKey(std::make_unique<QtAbortKey>());

    const char* env = std::getenv("ZEPO_CARD");
    const std::string_view card = env ? env : "none";
    if (card == "sim") {
        app.devices.card.setBackend(simulatedCard(app));
    } else if (card == "dev-port") {
        const int fd = ::open(devPortPath, O_RDWR | O_CLOEXEC);
        if (fd >= 0) {
            app.devices.card.setBackend(std::make_unique<DevPortCard>(fd));
        } else {
            char text[256];
            std::snprintf(text, sizeof text,
                          "Die Steckkarte kann nicht angesprochen werden (%s: %s).\n\n"
                          "ZEPO arbeitet ohne Steckkarte.",
                          devPortPath, utf8ToCp1252(Utf8View(std::strerror(errno))).c_str());
            app.desktop.showMessage(Cp1252View(text), "ZEPO", MB_OK | MB_ICONEXCLAMATION);
            app.devices.card.setBackend(std::make_unique<EmptyCardBus>());
        }
    } else {
        if (card != "none")
            std::fprintf(stderr, "zepo: ZEPO_CARD=%s unknown; no card\n",
                         std::string(card).c_str());
        app.devices.card.setBackend(std::make_unique<EmptyCardBus>());
    }
}

}  // namespace zepo
