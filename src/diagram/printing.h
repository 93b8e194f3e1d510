#pragma once

// The diagram on paper: one page drawn by the same renderer as the screen, over the whole
// printable area, with the major steps of the last screen drawing.

namespace zepo {

struct AppState;
class PrintJob;

/// Command 502: the print dialog, then the page. Cancelling prints and shows nothing.
void printDiagram(AppState& app);
/// One document "ZEPO: TEST" of one page on job; "NO DEVICE" when the printer refuses it.
void printPage(AppState& app, PrintJob& job);
/// Command 504: the printer setup.
void pageSetup(AppState& app);

}  // namespace zepo
