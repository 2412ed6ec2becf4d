#pragma once

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/core/transform.h"

/// Sizes the door frame's rig from a width and a height: a design-time aid that a designer
/// invokes after changing the values; nothing in the game calls it.
class DoorFrameController : public platform::Component {
public:
    static constexpr const char* kTopLeftJoint = "DoorFrame_TopLeft_JNT";
    static constexpr const char* kBottomLeftJoint = "DoorFrame_BottomLeft_JNT";
    static constexpr const char* kTopRightJoint = "DoorFrame_TopRight_JNT";
    static constexpr const char* kBottomRightJoint = "DoorFrame_BottomRight_JNT";

    float Width = 1.0f;
    float Height = 2.0f;

    /// Finds the four joints under this object by name (once each) and sets their local
    /// positions, each relative to its parent joint in the rig. A joint that is not found is
    /// left alone.
    void Resize();

private:
    void FindReferences();

    platform::Ref<platform::Transform> _topLeft;
    platform::Ref<platform::Transform> _bottomLeft;
    platform::Ref<platform::Transform> _topRight;
    platform::Ref<platform::Transform> _bottomRight;
};
