#include "app/stop_signals.h"

#include <signal.h>

namespace app {
namespace {

constexpr int kSignals[] = {SIGTERM, SIGINT, SIGHUP};

volatile sig_atomic_t caught = 0;
int depth = 0;
struct sigaction previous[3];

void AskToStop(int signal) {
    caught = signal;
    // A second one of these means it: back to the default, which ends the process.
    ::signal(signal, SIG_DFL);
}

}  // namespace

StopSignals::StopSignals() {
    if (depth++ > 0) return;
    caught = 0;
    struct sigaction action {};
    action.sa_handler = &AskToStop;
    sigemptyset(&action.sa_mask);
    // Restarted, so a write or a wait that the signal interrupts goes on and the run stops at
    // the end of its frame.
    action.sa_flags = SA_RESTART;
    for (int i = 0; i < 3; ++i) ::sigaction(kSignals[i], &action, &previous[i]);
}

StopSignals::~StopSignals() {
    if (--depth > 0) return;
    for (int i = 0; i < 3; ++i) ::sigaction(kSignals[i], &previous[i], nullptr);
}

void StopSignals::StopAsBy(int signal) {
    caught = signal;
}

int StopSignals::Caught() {
    return caught;
}

int StopSignals::ExitStatus() {
    return caught ? 128 + caught : 0;
}

}  // namespace app
