#pragma once

#include <cmath>

#include <gtest/gtest.h>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace testing_support {

/// Each component of `actual` within `tolerance` of `expected`.
inline void ExpectNear(const glm::vec3& actual, const glm::vec3& expected,
                       float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

/// Two rotations are the same when their quaternions agree up to sign.
inline void ExpectSameRotation(const glm::quat& actual, const glm::quat& expected,
                               float tolerance = 1e-5f) {
    EXPECT_NEAR(std::abs(glm::dot(actual, expected)), 1.0f, tolerance);
}

}  // namespace testing_support
