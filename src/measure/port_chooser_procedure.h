#pragma once

#include <array>
#include <string>
#include <vector>

#include "measure/serial_ports.h"
#include "resources/port_chooser_dialog.h"
#include "state/dialog_runner.h"

namespace zepo {

struct AppState;

/// The port chooser: the ports present, read again every second, and which of them stands
/// behind COM1..COM4. The choice is kept on OK.
class PortChooserProcedure : public CommonDialog {
public:
    explicit PortChooserProcedure(AppState& app);

    void onTimer(DialogControls& controls) override;

protected:
    void fillControls(DialogControls& controls) override;
    bool readControls(DialogControls& controls) override;
    void onOtherCommand(DialogControls& controls, int id, int notification) override;

private:
    void refreshList(DialogControls& controls, bool always);
    void showChoice(DialogControls& controls, int com);

    AppState& m_app;
    std::vector<SerialPortInfo> m_ports;
    std::array<std::string, 4> m_choices;
};

/// Command 706: opens dialog 31.
void openPortChooser(AppState& app);

/// The list's line for a port: device, what is known of it, whether it is a USB adapter.
std::string portListLine(const SerialPortInfo& port);

}  // namespace zepo
