/*
 * Feeds a single float transition record step sizes by hand, without a world or renderer, and
 * checks its value after each step. Start must come first, since it loads the initial value.
 */
#include "effects/shader_param_info.h"

#include <gtest/gtest.h>

namespace {

using Varnock::ShaderParamFloat;

TEST(ShaderParamFloatTest, StepsStopExactlyOnTheFinalValue) {
    struct Case {
        float initial;
        float final;
        std::vector<float> steps;
        std::vector<float> values;
        bool completed;
    } const cases[] = {
        {0, 1, {0.4f, 0.4f, 0.4f}, {0.4f, 0.8f, 1.0f}, true},
        {0, 1, {0.5f, 0.5f}, {0.5f, 1.0f}, true},
        {0, 1, {0.0f, 0.25f}, {0.0f, 0.25f}, false},
        // A target below the start ends with a jump on the first step.
        {5, 1, {0.1f}, {1.0f}, true},
        {0, 0, {0.1f}, {0.0f}, true},
    };
    for (const Case& c : cases) {
        ShaderParamFloat record;
        record.initialValue = c.initial;
        record.finalValue = c.final;
        // Before Start the value is 0, even for the case whose initial value is 5.
        EXPECT_EQ(record.CurrentValue(), 0.0f);
        record.Start();
        EXPECT_EQ(record.CurrentValue(), c.initial);
        for (std::size_t i = 0; i < c.steps.size(); ++i) {
            // Steps add up but stop at the target: three of 0.4 would make 1.2 and give 1.
            record.Update(c.steps[i]);
            EXPECT_FLOAT_EQ(record.CurrentValue(), c.values[i]) << c.initial << "->" << c.final;
        }
        EXPECT_EQ(record.IsCompleted(), c.completed) << c.initial << "->" << c.final;
        EXPECT_FLOAT_EQ(record.duration, 1.0f);
    }
}

}  // namespace
