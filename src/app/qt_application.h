#pragma once

namespace zepo {

/// The program: refuses a second instance (returns 1), shows the frame, runs the loop (0).
int runApplication(int argc, char** argv);

}  // namespace zepo
