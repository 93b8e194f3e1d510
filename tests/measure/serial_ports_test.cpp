/*
 * Drives the serial link, its COM port choices and the port chooser dialog without hardware. The
 * Ports fixture hands the link a port list that reads the test's own vector on each call, and a
 * fake line that asks the link which device a name stands for before it decides whether to open.
 * So the link resolves the name, the line succeeds or fails, and the collected message boxes show
 * what the user was told. A test calls lineWith before it opens, because each call installs a new
 * line without the script of the last one.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "measure/measurement_devices.h"
#include "measure/port_chooser_procedure.h"
#include "measure/serial_link.h"
#include "platform/text_encoding.h"
#include "support/environment.h"
#include "support/scripted_desktop.h"
#include "support/test_support.h"

namespace zepo {
namespace {

using test::FakeDialog;

/// A port list the test changes while it is looked at.
class InjectedPorts : public SerialPortList {
public:
    // Keeps a reference, not a copy, so a test that edits its vector changes what the next
    // presentPorts call reports.
    explicit InjectedPorts(std::vector<SerialPortInfo>& ports) : m_ports(ports) {}
    std::vector<SerialPortInfo> presentPorts() override { return m_ports; }

private:
    std::vector<SerialPortInfo>& m_ports;
};

/// A line that opens only the devices in present (by the link's choice of device), fails the
/// others with failure, and plays the reads given.
class ChoosyLine : public SerialBackend {
public:
    ChoosyLine(ManualClock& clock, SerialLink& link, std::vector<std::string> present)
        : m_clock(clock), m_link(link), m_present(std::move(present)) {}
    // Resolves the name through the link, so environment and choice decide here as they would for
    // a real port. A refusal overwrites just the device in failure; the fault, group and system
    // text stay as the test set them.
    bool open(std::string_view name, const LineSetting&) override {
        const std::string device = m_link.devicePath(name);
        for (const std::string& p : m_present)
            if (p == device) {
                opened.push_back(device);
                return true;
            }
        failure.device = device;
        return false;
    }
    void close() override {}
    SerialStatus write(uint8_t, uint32_t) override { return SerialStatus::Done; }
    // Plays one scripted entry per call and writes b even when the status is a failure. With the
    // script used up it moves the manual clock on by waitMs and reports Nothing, so the link's
    // time-out runs down without real waiting.
    SerialStatus read(uint8_t& b, uint32_t waitMs) override {
        if (reads.empty()) {
            m_clock.advance(waitMs);
            return SerialStatus::Nothing;
        }
        const auto [status, byte] = reads.front();
        reads.pop_front();
        b = byte;
        return status;
    }
    SerialOpenFailure openFailure() const override { return failure; }

    SerialOpenFailure failure{SerialFault::Missing, "", "", ""};
    std::vector<std::string> opened;
    std::deque<std::pair<SerialStatus, uint8_t>> reads;

private:
    ManualClock& m_clock;
    SerialLink& m_link;
    std::vector<std::string> m_present;
};

SerialPortInfo usbAdapter(const std::string& device, const std::string& byId) {
    return {device, byId, "USB-Serial Controller", "Prolific", "A1B2", true};
}

struct Ports : ::testing::Test {
    test::TestApp t{false};
    SerialLink& link = t.app.devices.serial;
    std::vector<SerialPortInfo> present;
    // Not owned: the link holds the line, and this pointer is null before lineWith and follows the
    // newest line after it.
    ChoosyLine* line = nullptr;

    void SetUp() override {
        // A variable set in the shell that runs the tests would beat the choices and defaults
        // expected here.
        for (const char* v : {"ZEPO_COM1", "ZEPO_COM2", "ZEPO_COM3", "ZEPO_COM4"})
            test::unsetEnvironment(v);
        link.setPortList(std::make_unique<InjectedPorts>(present));
    }
    // The environment belongs to the whole process, so the one variable the tests set must not
    // reach the next test.
    void TearDown() override { test::unsetEnvironment("ZEPO_COM2"); }
    void lineWith(std::vector<std::string> devices) {
        auto l = std::make_unique<ChoosyLine>(t.clock, link, std::move(devices));
        line = l.get();
        link.setBackend(std::move(l));
    }
    // Returns what follows the first empty line of the latest message, further paragraphs
    // included, or an empty string if there is none. It needs at least one message, since back()
    // on an empty list is undefined.
    std::string secondParagraph() const {
        const std::string& text = t.desktop.messages.back().text;
        const std::size_t at = text.find("\n\n");
        return at == std::string::npos ? "" : text.substr(at + 2);
    }
};

/// The device of COMn without a choice: the system's own port on Windows.
std::string defaultDevice(int n) {
#ifdef _WIN32
    return "\\\\.\\COM" + std::to_string(n);
#else
    // COM ports count from 1 and ttyS devices from 0, so COM2 is /dev/ttyS1.
    return "/dev/ttyS" + std::to_string(n - 1);
#endif
}

TEST_F(Ports, TheDeviceOfAComPortEnvironmentThenChoiceThenDefault) {
    EXPECT_EQ(link.devicePath("COM2"), defaultDevice(2));
    link.portChoices().choose(2, "/dev/serial/by-id/usb-Prolific-if00");
    EXPECT_EQ(link.devicePath("COM2"), "/dev/serial/by-id/usb-Prolific-if00");
    EXPECT_EQ(link.devicePath("COM3"), defaultDevice(3));
    test::setEnvironment("ZEPO_COM2", "/dev/pts/7");
    EXPECT_EQ(link.devicePath("COM2"), "/dev/pts/7");  // scripts and tests keep their device
    EXPECT_EQ(link.devicePath("/dev/ttyACM0"), "/dev/ttyACM0");
}

// Each cause of a failed open has its own second paragraph: the device, what is wrong, what
// to do.
TEST_F(Ports, EachOpenFailureSaysWhatIsWrongAndWhatToDo) {
    struct Case {
        SerialOpenFailure failure;
        std::vector<std::string> said;
    };
    // The one port present is no USB adapter, so no adapter is offered first and the Missing text
    // can list it under Vorhanden.
    present = {{"/dev/ttyS0", "", "", "", "", false}};
    const std::vector<Case> cases = {
        {{SerialFault::Missing, "", "", ""},
         {"Gerät " + defaultDevice(2) + ": nicht vorhanden", "eingesteckt",
          "Vorhanden:\n  /dev/ttyS0"}},
        {{SerialFault::NoPermission, "", "dialout", "Permission denied"},
         {"keine Berechtigung", "Gruppe \"dialout\"", "sudo adduser $USER dialout",
          "ab- und wieder anmelden"}},
        {{SerialFault::Busy, "", "", ""}, {"von einem anderen Programm benutzt"}},
        {{SerialFault::NotATty, "", "", ""}, {"keine serielle Schnittstelle"}},
        {{SerialFault::Other, "", "", "Input/output error"},
         {defaultDevice(2) + ": Input/output error"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.failure.fault));
        lineWith({});
        // Must follow lineWith, which has just installed a line with the default failure; open
        // then fills in the device, defaultDevice(2) for COM2.
        line->failure = c.failure;
        link.portName = "COM2";
        EXPECT_LT(link.open("COM2", 19200, 8), 0);
        const std::string& text = t.desktop.messages.back().text;
        EXPECT_EQ(text.rfind(cp1252("Schittstelle COM2 kann nicht geöffnet werden!\n\n"), 0), 0u);
        for (const std::string& s : c.said)
            EXPECT_NE(secondParagraph().find(cp1252(Utf8View(s))), std::string::npos)
                << s << " in " << secondParagraph();
    }
}

TEST_F(Ports, AMissingComPortOffersTheOneUsbAdapterPresent) {
    present = {{"/dev/ttyS0", "", "", "", "", false},
               usbAdapter("/dev/ttyUSB3", "/dev/serial/by-id/usb-Prolific_A1B2-if00")};
    struct Case {
        const char* name;
        int answer;
        bool opens;
    };
    for (const Case& c : {Case{"taken", IDYES, true}, Case{"refused", IDNO, false}}) {
        SCOPED_TRACE(c.name);
        // Clears the adapter kept by the first pass; otherwise COM2 would resolve to it at once
        // and no question would come.
        link.portChoices().choose(2, "");
        t.desktop.messages.clear();
        t.desktop.messageAnswers = {c.answer};
        // Opens by the by-id path and not by /dev/ttyUSB3, so success shows that the link went on
        // with the stable name.
        lineWith({"/dev/serial/by-id/usb-Prolific_A1B2-if00"});
        EXPECT_EQ(link.open("COM2", 19200, 8) >= 0, c.opens);
        ASSERT_GE(t.desktop.messages.size(), 1u);
        EXPECT_EQ(t.desktop.messages[0].flags, MB_YESNO | MB_ICONQUESTION);
        EXPECT_NE(t.desktop.messages[0].text.find("/dev/ttyUSB3"), std::string::npos);
        // Taken, it is kept by its stable name.
        EXPECT_EQ(link.portChoices().chosen(2),
                  c.opens ? "/dev/serial/by-id/usb-Prolific_A1B2-if00" : "");
        EXPECT_EQ(t.desktop.messages.size(), c.opens ? 1u : 2u);
        link.close();
    }
    // Two adapters: nothing to guess, the failure is reported at once.
    present.push_back(usbAdapter("/dev/ttyACM0", "/dev/serial/by-id/usb-Arduino-if00"));
    t.desktop.messages.clear();
    lineWith({});
    EXPECT_LT(link.open("COM2", 19200, 8), 0);
    ASSERT_EQ(t.desktop.messages.size(), 1u);
    EXPECT_EQ(t.desktop.messages[0].flags, MB_OK | MB_ICONSTOP);
}

TEST_F(Ports, AReadErrorOnALineStillThereIsNoHangUp) {
    lineWith({defaultDevice(2)});
    ASSERT_GE(link.open("COM2", 19200, 8), 0);
    // The failed read is skipped and the byte after it returned within the same readByte call.
    line->reads = {{SerialStatus::ReadFailed, 0}, {SerialStatus::Done, 0x42}};
    EXPECT_EQ(link.readByte(), 0x42);
    EXPECT_FALSE(link.lostPort());
    EXPECT_TRUE(link.isOpen());
    // With nothing scripted after the error the fake line plays silence, so the call ends in a
    // time-out: noAnswer is set but lostPort is not.
    line->reads = {{SerialStatus::ReadFailed, 0}};
    EXPECT_EQ(link.readByte(), -1);  // waited out as silence
    EXPECT_FALSE(link.lostPort());
    EXPECT_TRUE(link.noAnswer());
    EXPECT_TRUE(link.failed());
    link.forgiveNoAnswer();
    EXPECT_FALSE(link.failed());
    line->reads = {{SerialStatus::Disconnected, 0}};
    EXPECT_EQ(link.readByte(), -1);
    EXPECT_TRUE(link.lostPort());
    EXPECT_FALSE(link.isOpen());
    ASSERT_GE(link.open("COM2", 19200, 8), 0);  // a fresh open forgets both
    EXPECT_FALSE(link.failed());
}

// The chooser lists the ports present, follows them while open, puts the selected one behind
// a COM port and keeps the choice on OK only.
struct Chooser : Ports {
    PortChooserProcedure procedure{t.app};
    FakeDialog dialog{kPortChooserDialog, procedure};
};

TEST_F(Chooser, ListsRefreshesAndSaves) {
    present = {{"/dev/ttyS0", "", "", "", "", false}};
    procedure.onInit(dialog);
    EXPECT_EQ(dialog.timerMs, kPortListRefreshMs);
    ASSERT_EQ(dialog.lists[kIdPortList].size(), 1u);
    // Control ids count from COM1, so + 1 is the row of COM2.
    EXPECT_EQ(dialog.itemText(kIdComDeviceFirst + 1), "Standard: " + defaultDevice(2));

    // An adapter plugged in while the dialog is open, one with a space and an umlaut.
    present.insert(present.begin(),
                   usbAdapter("/dev/ttyUSB0", "/dev/serial/by-id/usb-Prolific_Gerät 1-if00"));
    // Selected as row 0 before the tick. The new adapter stands at the front of the vector, so the
    // refresh has to move the selection to row 1 to stay on the same port.
    dialog.select(kIdPortList, 0);  // /dev/ttyS0
    dialog.tick();
    ASSERT_EQ(dialog.lists[kIdPortList].size(), 2u);
    EXPECT_EQ(dialog.lists[kIdPortList][0],
              cp1252("/dev/ttyUSB0 (USB-Serial Controller, Prolific, A1B2) [USB]  "
                     "/dev/serial/by-id/usb-Prolific_Gerät 1-if00"));
    EXPECT_EQ(dialog.listSelection(kIdPortList), 1);  // the selection followed its port

    dialog.select(kIdPortList, 0);
    dialog.click(kIdAssignFirst + 1);
    EXPECT_EQ(dialog.itemText(kIdComDeviceFirst + 1),
              cp1252("/dev/serial/by-id/usb-Prolific_Gerät 1-if00"));
    EXPECT_EQ(link.portChoices().chosen(2), "");  // not before OK
    dialog.click(IDOK);
    EXPECT_EQ(link.portChoices().chosen(2), "/dev/serial/by-id/usb-Prolific_Gerät 1-if00");

    // Unplugged: the choice stays and says so.
    present.erase(present.begin());
    PortChooserProcedure again(t.app);
    FakeDialog second(kPortChooserDialog, again);
    again.onInit(second);
    EXPECT_EQ(second.itemText(kIdComDeviceFirst + 1),
              cp1252("/dev/serial/by-id/usb-Prolific_Gerät 1-if00 (nicht vorhanden)"));
    second.click(kIdDefaultFirst + 1);
    second.click(IDCANCEL);
    EXPECT_EQ(link.portChoices().chosen(2), "/dev/serial/by-id/usb-Prolific_Gerät 1-if00");
}

TEST_F(Chooser, TheEnvironmentIsShownAsWinningAndAnEmptyListAssignsNothing) {
    test::setEnvironment("ZEPO_COM2", "/dev/pts/3");
    procedure.onInit(dialog);
    EXPECT_EQ(dialog.itemText(kIdComDeviceFirst + 1), "ZEPO_COM2: /dev/pts/3");
    EXPECT_FALSE(dialog.enabled[kIdAssignFirst]);
    // Clicked although disabled: the procedure itself has to answer with a message and leave COM1
    // without a choice, even after OK.
    dialog.click(kIdAssignFirst);
    EXPECT_EQ(t.desktop.messages.size(), 1u);
    dialog.click(IDOK);
    EXPECT_EQ(link.portChoices().chosen(1), "");
}

}  // namespace
}  // namespace zepo
