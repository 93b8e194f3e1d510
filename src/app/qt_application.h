#pragma once

namespace zepo {

/// The program: answers --help and --version (0) or bad arguments (2) without a window,
/// hands a second start over to the running ZEPO (0, or 1 when it cannot be reached), shows the
/// frame, loads a file named, runs the loop (0).
int runApplication(int argc, char** argv);

}  // namespace zepo
