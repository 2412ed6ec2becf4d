#pragma once

#include "platform/core/component.h"

/// Fits its object's canvas to any screen: the whole reference resolution always shows, scaled
/// by the smaller of the two ratios (a portrait phone matches the width, a landscape window the
/// height), so nothing anchored to an edge runs off the screen or into another element.
class ScreenFit : public platform::Component {
public:
    void OnCreate() override { Fit(); }
    /// Before the canvas lays out this frame's interface.
    void OnUpdate() override { Fit(); }
    void Fit();
};
