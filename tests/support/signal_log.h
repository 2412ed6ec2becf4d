#pragma once

#include <vector>

#include "shared/signal.h"

namespace testing_support {

/// Counts raises of a signal and remembers the payloads of an int signal.
struct SignalLog {
    int count = 0;
    std::vector<int> values;

    void Listen(Signal& signal) {
        signal.AddListener([this] { ++count; });
    }
    void Listen(IntSignal& signal) {
        signal.AddListener([this](int value) {
            ++count;
            values.push_back(value);
        });
    }
};

}  // namespace testing_support
