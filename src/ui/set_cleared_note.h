#pragma once

#include "platform/core/component.h"
#include "platform/core/object.h"

class SharedBool;
namespace platform {
class TextLabel;
}

/// On the win card: when the card shows after the last level of the set was won, a line says
/// the set is cleared; on any other win it is empty. The level cycle then goes on as before.
class SetClearedNote : public platform::Component {
public:
    static constexpr const char* kText = "Set cleared!";

    SharedBool* setCleared = nullptr;
    platform::Ref<platform::TextLabel> label;

    void OnEnable() override;
};
