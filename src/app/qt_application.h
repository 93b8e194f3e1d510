#pragma once

namespace zepo {

/// The program: answers --help and --version (0) or bad arguments (2) without a window,
/// refuses a second instance (1), shows the frame, loads a file named, runs the loop (0).
int runApplication(int argc, char** argv);

}  // namespace zepo
