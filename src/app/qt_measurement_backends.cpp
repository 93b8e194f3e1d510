/*
 * Chooses, from environment variables and the platform, what the serial link, the abort key and
 * the measurement card work through, and installs it in app.devices. Serial gets its port choices,
 * port list and backend first; the card then becomes real port access, a simulation or an empty
 * bus. Each path for the card installs a backend, so a wrong setting or a failed open leaves the
 * program running without a card.
 */
#include "app/qt_measurement_backends.h"

#ifdef __linux__
#include <fcntl.h>
#include <unistd.h>
#endif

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
#ifdef _WIN32
#include "measure/registry_serial_port_list.h"
#include "measure/win32_serial_backend.h"
#else
#include "measure/qt_serial_backend.h"
#include "measure/qt_serial_port_list.h"
#endif
#include "platform/text_encoding.h"
#include "simulators/signal_model.h"
#include "simulators/simulated_card.h"
#include "simulators/simulated_oscilloscope.h"
#include "state/app_state.h"

namespace zepo {
namespace {

#ifdef __linux__
/// The card's ports through /dev/port: the file offset is the I/O address.
class DevPortCard : public CardBackend {
public:
    // Takes over the descriptor and closes it in the destructor.
    explicit DevPortCard(int fd) : m_fd(fd) {}
    ~DevPortCard() override { ::close(m_fd); }
    void write(uint16_t address, uint8_t value) override {
        // pwrite and pread take the address as their offset and leave the file position alone, so
        // no seek is needed between accesses.
        if (::pwrite(m_fd, &value, 1, address) != 1) return;  // nothing to do about it
    }
    uint8_t read(uint16_t address) override {
        uint8_t value = 0xFF;
        // A failed read looks to the caller like a port with all bits set.
        if (::pread(m_fd, &value, 1, address) != 1) return 0xFF;
        return value;
    }

private:
    int m_fd;
};

/// The card through devPortPath, or none if that cannot be opened (the user is told why).
std::unique_ptr<CardBackend> devPortCard(AppState& app, const char* devPortPath) {
    const int fd = ::open(devPortPath, O_RDWR | O_CLOEXEC);
    if (fd >= 0) return std::make_unique<DevPortCard>(fd);
    char text[256];
    // The converted string is a temporary that lives until the call ends, so c_str() stays valid.
    // A long path or reason is cut to fit the buffer.
    std::snprintf(text, sizeof text,
                  "Die Steckkarte kann nicht angesprochen werden (%s: %s).\n\n"
                  "ZEPO arbeitet ohne Steckkarte.",
                  devPortPath, utf8ToCp1252(Utf8View(std::strerror(errno))).c_str());
    app.desktop.showMessage(Cp1252View(text), "ZEPO", MB_OK | MB_ICONEXCLAMATION);
    return std::make_unique<EmptyCardBus>();
}
#endif

// Unset and empty both give the fallback silently; text that cannot be parsed is reported on
// stderr and gives the fallback too.
SignalModel signalFromEnvironment(const char* variable, const SignalModel& fallback) {
    const char* text = std::getenv(variable);
    if (!text || !*text) return fallback;
    if (auto m = parseSignal(text)) return *m;
    std::fprintf(stderr, "zepo: %s not understood: %s\n", variable, text);
    return fallback;
}

std::unique_ptr<CardBackend> simulatedCard(AppState& app) {
    // e1 and e2 are only defaults: each is used when its variable is unset, empty or not
    // understood.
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
    // Both elements are computed before the assignment, so each channel falls back to the default
    // that scope was constructed with.
    scope.inputs = {signalFromEnvironment("ZEPO_SIM_CH1", scope.inputs[0]),
                    signalFromEnvironment("ZEPO_SIM_CH2", scope.inputs[1])};
    card->attach(std::make_unique<SimulatedOscilloscope>(app.clock, scope));
    return card;
}

}  // namespace

void installMeasurementBackends(AppState& app, const char* devPortPath) {
    SerialLink& serial = app.devices.serial;
    serial.setPortChoices(std::make_unique<QtPortChoices>(QtPortChoices::userFile()));
    // Looks the name up when the backend calls it, not now. It holds serial by reference, so it
    // must not be used after serial is gone.
    auto devicePath = [&serial](std::string_view name) { return serial.devicePath(name); };
#ifdef _WIN32
    serial.setPortList(std::make_unique<RegistrySerialPortList>());
    serial.setBackend(std::make_unique<Win32SerialBackend>(devicePath));
#else
    const char* byId = std::getenv("ZEPO_SERIAL_BY_ID");  // tests plug their adapters there
    // An empty variable counts as unset and leaves the system's folder in use.
    serial.setPortList(
        std::make_unique<QtSerialPortList>(byId && *byId ? byId : "/dev/serial/by-id"));
    serial.setBackend(std::make_unique<QtSerialBackend>(devicePath));
#endif
    app.devices.setAbortKey(std::make_unique<QtAbortKey>());

    const char* env = std::getenv("ZEPO_CARD");
    // The view points into the environment's own storage, so the variable must not be changed
    // while card is in use.
    const std::string_view card = env ? env : "none";
    if (card == "sim") {
        app.devices.card.setBackend(simulatedCard(app));
    } else if (card == "dev-port") {
#ifdef __linux__
        // If the device cannot be opened this installs an empty bus, after the message box has
        // been shown.
        app.devices.card.setBackend(devPortCard(app, devPortPath));
#else
        (void)devPortPath;
        std::fprintf(stderr, "zepo: ZEPO_CARD=dev-port only on Linux; no card\n");
        app.devices.card.setBackend(std::make_unique<EmptyCardBus>());
#endif
    } else {
        // An empty ZEPO_CARD is not the same as an unset one: it matches no name, so it is
        // reported as unknown before the empty bus is installed.
        if (card != "none")
            std::fprintf(stderr, "zepo: ZEPO_CARD=%s unknown; no card\n",
                         std::string(card).c_str());
        app.devices.card.setBackend(std::make_unique<EmptyCardBus>());
    }
}

}  // namespace zepo
