/*
 * Records calls and holds completion callbacks in pending_ until CompleteInitialization marks the
 * SDK initialised and runs them.
 */
#include "platform/services/social_sdk.h"

namespace platform {

void SocialSdk::Initialize(std::function<void()> onComplete) {
    ++initializeCalls_;
    calls_.emplace_back("Initialize");
    // An empty callback is queued too: with nothing pending, CompleteInitialization would return
    // without marking anything initialised.
    pending_.push_back(std::move(onComplete));
    if (completeAtOnce || initialized_) CompleteInitialization();
}

void SocialSdk::CompleteInitialization() {
    if (pending_.empty()) return;
    initialized_ = true;
    calls_.emplace_back("InitializeComplete");
    // A callback may initialise again; it then waits for the next completion.
    std::vector<std::function<void()>> callbacks;
    callbacks.swap(pending_);
    for (auto& callback : callbacks)
        if (callback) callback();
}

void SocialSdk::ReportAppActivation() {
    ++activationReports_;
    calls_.emplace_back("ReportAppActivation");
}

}  // namespace platform
