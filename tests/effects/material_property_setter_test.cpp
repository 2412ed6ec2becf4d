/*
 * Checks components that write shader properties to a renderer, either at once, through a tween or
 * through a shader animation. A plain rig holds the world, one renderer and its setters, and
 * leaves the setters without a target until a test assigns one. Values are read back from the
 * renderer's own material, or as the value finally drawn when a per-renderer instance value
 * competes with the material. Frames must be stepped for the tween and the animation to arrive,
 * while a direct set shows immediately.
 */
#include <gtest/gtest.h>

#include <functional>

#include "effects/material_float_property_setter.h"
#include "effects/material_int_property_setter.h"
#include "effects/shader_animator.h"
#include "platform/animation/tween_service.h"
#include "platform/render/mesh_renderer.h"
#include "support/test_world.h"

namespace {

/// A renderer with a float and an int setter on its object, neither pointed at it yet.
struct SetterRig {
    // The listener captures this, so a rig has to stay where it was constructed. The shared
    // material is given to the renderer first, which lets tests check that writes do not leak into
    // it.
    SetterRig() {
        platform::SceneObject& object = world.scene().CreateObject("object");
        renderer = &object.AddComponent<platform::MeshRenderer>();
        renderer->sharedMaterial = shared;
        floats = &object.AddComponent<MaterialFloatPropertySetter>();
        floats->propertyName = "_Level";
        floats->onComplete.AddListener([this] { ++completed; });
        ints = &object.AddComponent<MaterialIntPropertySetter>();
        ints->propertyName = "_Mode";
    }
    float Level() { return renderer->GetMaterial().GetFloat("_Level"); }

    testing_support::TestWorld world;
    std::shared_ptr<platform::Material> shared = std::make_shared<platform::Material>();
    platform::MeshRenderer* renderer = nullptr;
    MaterialFloatPropertySetter* floats = nullptr;
    MaterialIntPropertySetter* ints = nullptr;
    int completed = 0;
};

// The rig is a separate struct so that the writer test below can also build a fresh one for each
// case.
class MaterialPropertySetterTest : public ::testing::Test, protected SetterRig {};

TEST_F(MaterialPropertySetterTest, WithoutARendererNothingHappens) {
    floats->SetFloat(3);
    floats->SetFloatTween(3);
    ints->SetInt(3);
    // Seventy frames outlast a one-second tween, so a completion from a tween that had started
    // anyway would have shown up by now.
    world.Step(70);
    EXPECT_EQ(world.world.Tweens().ActiveCount(), 0u);
    EXPECT_EQ(completed, 0);
    EXPECT_FALSE(renderer->HasOwnMaterial());
}

TEST_F(MaterialPropertySetterTest, SetsOnTheRenderersOwnMaterial) {
    floats->renderer = *renderer;
    ints->renderer = *renderer;
    floats->SetFloat(0.25f);
    ints->SetInt(4);
    EXPECT_EQ(Level(), 0.25f);
    EXPECT_EQ(renderer->GetMaterial().GetInt("_Mode"), 4);
    // Both writes went to the renderer's own material, so other users of the shared one keep their
    // values.
    EXPECT_EQ(shared->GetFloat("_Level"), 0.0f);
    EXPECT_EQ(shared->GetInt("_Mode"), 0);
}

TEST_F(MaterialPropertySetterTest, ATweenReachesItsValueAndCompletesOnce) {
    floats->renderer = *renderer;
    floats->ease = platform::Ease::Linear;
    floats->SetFloatTween(1);
    // Half of a one-second linear tween gives about 0.5. The tolerance of 0.02 is slightly more
    // than the 1/60 covered by one frame.
    world.Step(30);
    EXPECT_NEAR(Level(), 0.5f, 0.02f);
    EXPECT_EQ(completed, 0);
    world.Step(32);
    EXPECT_EQ(Level(), 1.0f);
    EXPECT_EQ(completed, 1);
    // Running on past the end shows that the completion event is not raised again.
    world.Step(30);
    EXPECT_EQ(completed, 1);
}

// A renderer in the club look holds its own "_DiscoLevel" (Renderer::SetInstanceFloat); a
// shader animation of the same property must still be what is drawn, as must the look written
// after it: the renderer has one place for the property, whoever writes it.
TEST(MaterialPropertyWriters, EveryWriterOfAPropertyIsDrawnOverTheClubLooksValue) {
    struct Writer {
        const char* name;
        std::function<void(SetterRig&)> write;  // to 1, over about a second
    };
    const Writer writers[] = {
        {"set at once", [](SetterRig& t) { t.floats->SetFloat(1.0f); }},
        {"tweened", [](SetterRig& t) { t.floats->SetFloatTween(1.0f); }},
        {"a shader animation",
         [](SetterRig& t) {
             // The animator is handed its renderer before its first frame, and the transition is
             // requested only after that frame, since an earlier request would be ignored.
             auto record = std::make_shared<Varnock::ShaderParamFloat>();
             record->param = "_DiscoLevel";
             record->finalValue = 1.0f;
             platform::SceneObject& object = t.renderer->GetObject();
             auto& animator = object.AddComponent<Varnock::ShaderAnimator>();
             animator.shaderParams = {record};
             animator.AddRenderer(*t.renderer);
             t.world.Step();  // its first frame
             animator.StartTransition("_DiscoLevel");
         }},
    };
    const int disco = platform::PropertyId("_DiscoLevel");
    for (const Writer& w : writers) {
        SCOPED_TRACE(w.name);
        SetterRig t;
        t.floats->renderer = *t.renderer;
        t.floats->propertyName = "_DiscoLevel";
        // The instance value is in place before the writer runs. If it still hid the material's
        // value, 0.25 would be drawn below in place of 1.
        t.renderer->SetInstanceFloat(disco, 0.25f);
        w.write(t);
        // Long enough for the one-second writers to finish; the direct set is done already.
        t.world.Step(70);
        EXPECT_EQ(t.renderer->DrawnFloat(disco), 1.0f);
        t.renderer->SetInstanceFloat(disco, 0.5f);  // the look again, written last
        EXPECT_EQ(t.renderer->DrawnFloat(disco), 0.5f);
    }
}

}  // namespace
