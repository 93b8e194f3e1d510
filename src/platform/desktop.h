#pragma once

// What the program asks of the desktop: message boxes, modal dialogs and the system's standard
// dialogs. The shell implements it on Qt; tests script it.

#include <array>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/canvas.h"
#include "platform/encoded_text.h"

namespace zepo {

class DialogProcedure;

// Message box style flags in use, and the buttons' results.
constexpr int MB_OK = 0x00;
constexpr int MB_OKCANCEL = 0x01;
constexpr int MB_YESNOCANCEL = 0x03;
constexpr int MB_YESNO = 0x04;
/// Yes, No, "Tabelle exportieren ..." (IDEXPORT) and Cancel.
constexpr int MB_YESNOEXPORTCANCEL = 0x08;
constexpr int MB_ICONSTOP = 0x10;
constexpr int MB_ICONQUESTION = 0x20;
constexpr int MB_ICONEXCLAMATION = 0x30;
constexpr int MB_ICONINFORMATION = 0x40;
constexpr int IDOK = 1;
constexpr int IDCANCEL = 2;
constexpr int IDYES = 6;
constexpr int IDNO = 7;
constexpr int IDEXPORT = 100;

/// A request for the system's open or save dialog. Texts are cp1252; the initial name and
/// folder are paths as the file system spells them.
struct FileDialogRequest {
    enum class Kind { Open, Save };
    Kind kind = Kind::Open;
    std::string title;
    /// Pairs of description and pattern, as in a string-table filter "Text|*.TXT|Alle|*.*|".
    std::string filter;
    int filterIndex = 1;  ///< 1-based, as in OPENFILENAME
    std::filesystem::path initialName;
    std::filesystem::path initialDir;
    std::string defaultExtension;  ///< without the dot, e.g. "TXT"
    bool mustExist = false;
};

/// A font as the font dialog edits it: the LOGFONT, the size in tenths of a point and the text
/// colour.
struct FontDialogValue {
    LogFont logFont;
    int pointSizeTenths = 160;
    Colour colour = 0;
};

/// One print job on the printer the user chose in the print dialog. Destroying it releases the
/// printer, whether or not a document was started.
class PrintJob {
public:
    virtual ~PrintJob() = default;
    /// Starts the document under name (cp1252); false when the printer refuses it.
    virtual bool startDocument(Cp1252View name) = 0;
    /// The surface of the page, with the printer's device caps; valid once the document has
    /// started. Its origin is the top-left corner of the printable area.
    virtual Canvas& page() = 0;
    /// Ends the page and then the document; the printer takes it from there.
    virtual void endPage() = 0;
    virtual void endDocument() = 0;
};

class Desktop {
public:
    virtual ~Desktop() = default;

    /// A message box owned by the active window; returns IDOK or IDCANCEL, or with MB_YESNO
    /// and MB_YESNOCANCEL IDYES, IDNO or IDCANCEL, with MB_YESNOEXPORTCANCEL also IDEXPORT.
    /// Texts are cp1252.
    virtual int showMessage(Cp1252View text, Cp1252View caption, int flags) = 0;
    /// A message with OK that does not wait to be answered, for what happens while a long
    /// operation goes on (a measurement keeps measuring); flags carry the icon. Where there is
    /// no such message it is a message box.
    virtual void showNotice(Cp1252View text, Cp1252View caption, int flags) {
        showMessage(text, caption, MB_OK | (flags & 0xF0));
    }

    /// Runs dialog template templateId modally with the procedure; returns what the procedure
    /// ended it with.
    virtual int runDialog(int templateId, DialogProcedure& procedure) = 0;

    /// The chosen path as the file system spells it, or nothing when cancelled.
    /// The file chosen; the file type chosen goes back into the request's filterIndex.
    virtual std::optional<std::filesystem::path> chooseFile(FileDialogRequest&) { return {}; }
    /// Edits value in place; false when cancelled.
    virtual bool chooseFont(FontDialogValue&) { return false; }
    /// Edits colour and the 16 custom colours in place; false when cancelled.
    virtual bool chooseColour(Colour&, std::array<Colour, 16>&) { return false; }

    /// The hourglass while reading, writing or drawing.
    virtual void setWaitCursor(bool) {}

    /// The system's print dialog for one page without page numbers or selection; the job on the
    /// chosen printer, or null when cancelled or when there is no printer.
    virtual std::unique_ptr<PrintJob> choosePrinter() { return nullptr; }
    /// The system's printer and page setup.
    virtual void pageSetup() {}
};

}  // namespace zepo
