#pragma once

#include <functional>
#include <string>
#include <vector>

namespace platform {

/// The social network's SDK, as a local stand-in that records its calls and talks to no one.
/// Initialisation completes at once by default (the completion callback runs inside
/// Initialize); with `completeAtOnce` off it waits for CompleteInitialization, as a real SDK
/// that answers later would.
class SocialSdk {
public:
    bool completeAtOnce = true;

    bool IsInitialized() const { return initialized_; }
    /// Starts initialising; `onComplete` (may be empty) runs when it is done. A call while
    /// already initialised completes again at once.
    void Initialize(std::function<void()> onComplete);
    void ReportAppActivation();

    /// Completes a pending initialisation (callbacks in the order they were given).
    void CompleteInitialization();
    bool IsInitializing() const { return !pending_.empty(); }

    int InitializeCalls() const { return initializeCalls_; }
    int ActivationReports() const { return activationReports_; }
    /// Every call in order: "Initialize", "InitializeComplete", "ReportAppActivation".
    const std::vector<std::string>& Calls() const { return calls_; }

private:
    bool initialized_ = false;
    int initializeCalls_ = 0;
    int activationReports_ = 0;
    std::vector<std::function<void()>> pending_;
    std::vector<std::string> calls_;
};

}  // namespace platform
