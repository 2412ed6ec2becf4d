#pragma once

#include "platform/core/component.h"
#include "platform/core/object.h"

namespace platform {
class Image;
class TextLabel;
}  // namespace platform

/// A dim plate behind a text that sits on the scene, so the text reads over a bright street or
/// club. The plate shows only while its label does (active, with text) and fades with the
/// label's own opacity; the label is drawn after the plate (a later sibling or a child).
class TextBacking : public platform::Component {
public:
    /// The text the plate is behind, and the plate. Required.
    platform::Ref<platform::TextLabel> label;
    platform::Ref<platform::Image> plate;
    /// The plate's opacity while the label is fully opaque.
    float opacity = 0.65f;

    platform::RequiredReferences Required() const override;

    void OnStart() override { Follow(); }
    void OnLateUpdate() override { Follow(); }

private:
    void Follow();
};
