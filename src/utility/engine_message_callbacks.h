/*
 * Forwards each lifecycle override straight to its own bound event, with no condition or state in
 * between, so the events fire as often and in the same order as the platform calls the overrides.
 */
#pragma once

#include "platform/core/component.h"
#include "shared/signal.h"

/// Turns the component's lifecycle moments into designer-bound callback lists.
class EngineMessageCallbacks : public platform::Component {
public:
    BoundEvent WhenCreatedCallback;
    BoundEvent WhenEnabledCallback;
    // Fired from OnStart, not from OnCreate or OnEnable.
    BoundEvent WhenFirstFrameCallback;
    BoundEvent WhenDisabledCallback;
    BoundEvent WhenDestroyedCallback;

    void OnCreate() override { WhenCreatedCallback.Invoke(); }
    void OnEnable() override { WhenEnabledCallback.Invoke(); }
    void OnStart() override { WhenFirstFrameCallback.Invoke(); }
    void OnDisable() override { WhenDisabledCallback.Invoke(); }
    void OnDestroy() override { WhenDestroyedCallback.Invoke(); }
};
