/*
 * Builds the German message texts from what the serial code found out, without showing anything or
 * asking the system itself. Failure and port list come in as arguments, and the serial link turns
 * the UTF-8 results into code page 1252 for its message boxes. An empty device, group or system
 * text is replaced by a general wording, so no sentence is left with a gap.
 */
#include "measure/serial_failure_text.h"

namespace zepo {
namespace {

// Gives each port an indented line of its own, with no line break at the end; an empty list
// becomes a sentence instead of a bare heading.
std::string presentList(const std::vector<SerialPortInfo>& present) {
    if (present.empty()) return "Es ist keine serielle Schnittstelle vorhanden.";
    std::string text = "Vorhanden:";
    for (const SerialPortInfo& p : present)
        text += "\n  " + portLabel(p);
    return text;
}

}  // namespace

std::string openFailureCause(const SerialOpenFailure& f,
                             const std::vector<SerialPortInfo>& present) {
    const std::string device = f.device.empty() ? std::string("Das Gerät") : "Gerät " + f.device;
    switch (f.fault) {
        case SerialFault::Missing:
            return device +
                   ": nicht vorhanden. Ist der Adapter eingesteckt? Unter "
                   "\"Messen\", \"Schnittstelle wählen ...\" eine andere wählen.\n" +
                   presentList(present);
        case SerialFault::NoPermission: {
            // The group appears in both the sentence and the command: with an empty f.group they
            // read "dialout" and "sudo adduser $USER dialout".
            const std::string group = f.group.empty() ? std::string("dialout") : f.group;
            return device + ": keine Berechtigung. Der Benutzer muss der Gruppe \"" + group +
                   "\" angehören:\n  sudo adduser $USER " + group +
                   "\nDanach ab- und wieder anmelden.";
        }
        case SerialFault::Busy:
            return device +
                   ": wird von einem anderen Programm benutzt. Das andere Programm beenden "
                   "und noch einmal versuchen.";
        case SerialFault::NotATty:
            return device +
                   ": ist keine serielle Schnittstelle (eine Datei?). Unter "
                   "\"Messen\", \"Schnittstelle wählen ...\" eine andere wählen.";
        case SerialFault::Other:
            break;
    }
    // Reached by faults without advice of their own; the system's text then has to explain the
    // cause.
    return device + ": " + (f.systemText.empty() ? std::string("Fehler") : f.systemText);
}

std::string lostPortCause(std::string_view device, const std::vector<SerialPortInfo>& present) {
    const std::string d =
        device.empty() ? std::string("Das Gerät") : "Gerät " + std::string(device);
    return d +
           " ist nicht mehr vorhanden (Adapter abgezogen?). Adapter wieder einstecken und "
           "neu messen.\n" +
           presentList(present);
}

// The device is added only when known: COM1 with /dev/ttyS0 gives "COM1 (/dev/ttyS0)", without it
// just "COM1".
std::string noAnswerText(std::string_view name, std::string_view device) {
    std::string text = "Keine Antwort von der Schnittstelle " + std::string(name);
    if (!device.empty()) text += " (" + std::string(device) + ")";
    text +=
        ".\n\nIst das Interface eingeschaltet und angeschlossen? Ist unter \"Parameter ...\" "
        "das richtige Interface gewählt? Hängt es an einer anderen Schnittstelle?\n\nMessung "
        "beendet.";
    return text;
}

// Worded for Yes and No, as the serial link saves the adapter for this name only after a Yes.
std::string offerAdapterText(std::string_view name, const SerialPortInfo& adapter) {
    return "An " + std::string(name) + " ist kein Gerät angeschlossen.\n\nDen USB-Adapter " +
           portLabel(adapter) + " für " + std::string(name) + " nehmen?";
}

}  // namespace zepo
