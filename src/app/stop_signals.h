#pragma once

namespace app {

/// While one lives, SIGTERM, SIGINT and SIGHUP no longer kill the process: they ask the run to
/// stop, and the run ends as at a limit (the preferences saved, the trace ending on a whole
/// line, the recording finished) with the status 128 + the signal's number, as a shell reports
/// a process the signal killed. A second signal of the same kind while the first is being
/// answered kills the process as before. The previous handlers come back when the last one is
/// destroyed; they may nest (a screenshot run holds a headless run).
class StopSignals {
public:
    StopSignals();
    ~StopSignals();
    StopSignals(const StopSignals&) = delete;
    StopSignals& operator=(const StopSignals&) = delete;

    /// Ends the run as `signal` would (a window's lost display is a hang-up: SIGHUP).
    static void StopAsBy(int signal);
    /// The signal that asked the run to stop, 0 while none did.
    static int Caught();
    /// The exit status for a run that a signal stopped: 128 + its number (0 while none did).
    static int ExitStatus();
};

}  // namespace app
