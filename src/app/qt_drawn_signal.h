#pragma once

class QApplication;

namespace zepo {

/// For start-up benchmarks: with ZEPO_DRAWN_FD=n in the environment, one byte goes to the open
/// file descriptor n once the first dialog has been painted (the About box, the last thing a
/// start draws). Without the variable nothing is installed.
void signalFirstDrawnDialog(QApplication& app);

}  // namespace zepo
