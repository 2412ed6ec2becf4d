#pragma once

#include <string>

#include "platform/core/component.h"

/// A designer's note on a scene object; no behaviour.
class DevCommentary : public platform::Component {
public:
    std::string commentaryText;
};
