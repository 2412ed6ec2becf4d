#pragma once

#include "platform/core/component.h"

/// Adapts the main camera's vertical field of view to the screen's shape, when created and
/// again whenever the shape changes (a resized window, a turned phone), so that the horizontal
/// field of view equals that of a reference screen: a wider screen gets a smaller vertical
/// view, a taller one a larger view, and the track looks as wide on both. A taller screen's
/// lens is shifted so that the door keeps its height in the picture.
class CameraAutoFOV : public platform::Component {
public:
    /// Vertical field of view on the reference screen, degrees.
    float referenceVerticalFOV = 60.0f;
    /// Width over height of the reference screen (9:16 portrait).
    float referenceAspectRatio = 0.5625f;
    /// The least vertical field of view on a landscape screen (wider than tall), degrees (0:
    /// none): there the constant horizontal view would zoom in until the door left the bottom
    /// of the picture. Portrait screens of any shape keep the constant horizontal view.
    float landscapeMinimumVerticalFOV = 0.0f;
    /// The height in the picture (0 bottom, 1 top) of what stays in place on portrait screens
    /// taller than the reference: the larger vertical view alone would draw it nearer the
    /// middle, so the lens shifts up and the extra view goes above it (0.5: none).
    float keptViewportY = 0.5f;

    void OnCreate() override;
    void OnLateUpdate() override;

    /// The vertical field of view (degrees) that shows the reference's horizontal view at
    /// `aspect` (width over height).
    float VerticalFovFor(float aspect) const;
    /// The camera's vertical lens shift at `aspect` that keeps `keptViewportY` where the
    /// reference screen shows it (0 on the reference screen and on wider ones).
    float LensShiftFor(float aspect) const;

private:
    void Fit();
    float fittedAspect_ = 0.0f;
};
