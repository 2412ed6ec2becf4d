#pragma once

#include <string_view>

#include "platform/core/transform.h"

namespace Varnock {

/// Transform helpers of the studio's library.
struct TransformExtension {
    /// The first transform named exactly `name` in a breadth-first walk of `parent`'s
    /// hierarchy, `parent` itself first, inactive objects included; nullptr when none is.
    static platform::Transform* FindDeep(platform::Transform& parent, std::string_view name);
};

}  // namespace Varnock

/// The same search, under the name the door frame uses.
struct TransformFindDeep {
    static platform::Transform* FindDeep(platform::Transform& parent, std::string_view name) {
        return Varnock::TransformExtension::FindDeep(parent, name);
    }
};
