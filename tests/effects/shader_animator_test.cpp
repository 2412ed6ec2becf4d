/*
 * Runs named float transitions on a group of renderers and reads the results from their own
 * materials. The animator keeps its records in an idle list, which exists only after its first
 * frame, and moves one to the running list when its name is requested. Each frame advances the
 * running records and writes their values to the renderers. Finished records become idle again,
 * and a frame with nothing running switches the animator off until the next request.
 */
#include "effects/shader_animator.h"

#include <gtest/gtest.h>

#include "platform/render/mesh_renderer.h"
#include "support/test_world.h"

namespace {

using Varnock::ShaderAnimator;
using Varnock::ShaderParamFloat;

std::shared_ptr<ShaderParamFloat> Record(const std::string& param, float finalValue) {
    auto record = std::make_shared<ShaderParamFloat>();
    record->param = param;
    record->finalValue = finalValue;
    return record;
}

class ShaderAnimatorTest : public ::testing::Test {
protected:
    // Both renderers are children of the root and share one material, which shows whether writes
    // stay on each renderer's own copy.
    ShaderAnimatorTest() {
        root = &world.scene().CreateObject("root");
        for (const char* name : {"a", "b"}) {
            platform::SceneObject& child = world.scene().CreateObject(name, &root->GetTransform());
            renderers.push_back(&child.AddComponent<platform::MeshRenderer>());
            renderers.back()->sharedMaterial = shared;
        }
    }
    // Records are set inside the build scope so that they are present when the component starts.
    // No renderers are passed, so the animator uses those found below its object.
    ShaderAnimator& Make(std::vector<std::shared_ptr<ShaderParamFloat>> params) {
        platform::Scene::BuildScope scope(world.scene());
        ShaderAnimator& animator = root->AddComponent<ShaderAnimator>();
        animator.shaderParams = std::move(params);
        return animator;
    }
    float Value(int renderer, const char* param) {
        return renderers[static_cast<std::size_t>(renderer)]->GetMaterial().GetFloat(param);
    }

    testing_support::TestWorld world;
    platform::SceneObject* root = nullptr;
    std::vector<platform::MeshRenderer*> renderers;
    std::shared_ptr<platform::Material> shared = std::make_shared<platform::Material>();
};

TEST_F(ShaderAnimatorTest, ATransitionRisesOnePerSecondAndStopsOnItsTarget) {
    ShaderAnimator& animator = Make({Record("_Glow", 1.0f)});
    world.Step();
    EXPECT_FALSE(animator.Enabled());  // nothing runs: it switched itself off

    animator.StartTransition("_Glow");
    EXPECT_TRUE(animator.Enabled());
    world.Step(30);
    EXPECT_NEAR(Value(0, "_Glow"), 0.5f, 1e-4f);
    EXPECT_NEAR(Value(1, "_Glow"), 0.5f, 1e-4f);
    // This makes 59 frames of the transition, just under a second. The frame limit in the loop
    // below ends the test with a failure if the transition never finishes.
    world.Step(29);
    // Sixty float steps of 1/60 land a hair short of 1; the frame that would pass 1 lands on it.
    while (!animator.Running().empty() && world.world.GetTime().frameCount < 100) {
        EXPECT_LT(Value(0, "_Glow"), 1.0f);
        world.Step();
    }
    EXPECT_EQ(Value(0, "_Glow"), 1.0f);
    EXPECT_EQ(Value(1, "_Glow"), 1.0f);
    EXPECT_TRUE(animator.Running().empty());
    // The frame that completes the last record leaves the animator on; only the next one, finding
    // nothing to run, turns it off.
    EXPECT_TRUE(animator.Enabled());
    world.Step();
    EXPECT_FALSE(animator.Enabled());
    // The renderers got their own materials; the shared one is untouched.
    EXPECT_EQ(shared->GetFloat("_Glow"), 0.0f);

    // Idle again: it can run again, and starts from its final value.
    animator.StartTransition("_Glow");
    world.Step();
    EXPECT_TRUE(animator.Running().empty());
}

TEST_F(ShaderAnimatorTest, AZeroTargetCompletesOnItsFirstFrame) {
    ShaderAnimator& animator = Make({Record("_Dim", 0.0f)});
    world.Step();
    // A value other than zero is needed here, or the write of the final 0 could not be told from
    // no write at all.
    renderers[0]->GetMaterial().SetFloat("_Dim", 0.7f);
    animator.StartTransition("_Dim");
    world.Step();
    EXPECT_EQ(Value(0, "_Dim"), 0.0f);
    EXPECT_TRUE(animator.Running().empty());
}

TEST_F(ShaderAnimatorTest, StartingARunningOrUnknownTransitionChangesNothing) {
    // Two records share one name, and a target of 5 at one unit per second keeps them running
    // throughout the test.
    ShaderAnimator& animator = Make({Record("_Glow", 5.0f), Record("_Glow", 5.0f)});
    animator.StartTransition("_Glow");  // before the first frame: no idle list yet
    world.Step();
    EXPECT_TRUE(animator.Running().empty());

    animator.StartTransition("_Glow");
    // Neither a running name nor an unknown one disturbs the transition in progress.
    animator.StartTransition("_Nothing");
    world.Step(30);
    EXPECT_EQ(animator.Running().size(), 1u);
    EXPECT_NEAR(Value(0, "_Glow"), 0.5f, 1e-4f);
    animator.StartTransition("_Glow");  // the second record of that name
    EXPECT_EQ(animator.Running().size(), 2u);
    // Both records are running now, so no idle one is left to match and the request does nothing.
    animator.StartTransition("_Glow");
    EXPECT_EQ(animator.Running().size(), 2u);
}

TEST_F(ShaderAnimatorTest, AListGivenInAdvanceLimitsTheRenderers) {
    ShaderAnimator* animator = nullptr;
    {
        platform::Scene::BuildScope scope(world.scene());
        animator = &root->AddComponent<ShaderAnimator>();
        animator->shaderParams = {Record("_Glow", 1.0f)};
        // Adding a renderer before the first frame replaces the search below the root, so the
        // other child must keep its value.
        animator->AddRenderer(*renderers[1]);
    }
    world.Step();
    animator->StartTransition("_Glow");
    // Seventy frames are more than the sixty or so that a rise to 1 needs.
    world.Step(70);
    EXPECT_EQ(Value(1, "_Glow"), 1.0f);
    EXPECT_EQ(Value(0, "_Glow"), 0.0f);
}

}  // namespace
