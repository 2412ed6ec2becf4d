#pragma once

namespace app {

/// Parses the command line and runs the chosen mode; returns the process exit status
/// (0 done, 2 bad usage, 3 bad content).
int RunCommandLine(int argc, char** argv);

}  // namespace app
