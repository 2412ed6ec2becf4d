#pragma once

#include <string>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "gameplay/input_manager.h"
#include "platform/core/scene.h"
#include "platform/devices/input.h"
#include "platform/world.h"
#include "shared/asset.h"
#include "shared/shared_variable.h"
#include "shared/signal.h"
#include "support/signal_log.h"
#include "support/test_world.h"

namespace gameplay_test {

using testing_support::SignalLog;

/// Moves one finger through the Input service, as a device back end reports it; each call
/// queues an event for the next frame and runs that frame.
class Finger {
public:
    explicit Finger(testing_support::TestWorld& test) : test_(&test) {}

    void Down(glm::vec2 pixels) { Send(platform::TouchPhase::Began, pixels); }
    void MoveTo(glm::vec2 pixels) { Send(platform::TouchPhase::Moved, pixels); }
    void Up(glm::vec2 pixels) { Send(platform::TouchPhase::Ended, pixels); }
    void Cancel(glm::vec2 pixels) { Send(platform::TouchPhase::Canceled, pixels); }
    /// A frame in which the finger stays where it is.
    void Hold() { test_->Step(); }

private:
    void Send(platform::TouchPhase phase, glm::vec2 pixels) {
        platform::Touch touch;
        touch.phase = phase;
        touch.position = pixels;
        touch.fingerId = 0;
        test_->world.GetInput().InjectTouch(touch);
        test_->Step();
    }
    testing_support::TestWorld* test_;
};

/// A world with an InputManager on a 540 x 960 screen. The class-wide drag lists outlive every
/// test, so the fixture checks that nothing is left on them.
class InputWorld {
public:
    static constexpr float kScreenWidth = 540.0f;
    static constexpr float kScreenHeight = 960.0f;

    explicit InputWorld(float sidesLimitValue = 3.0f, float gain = 1.0f, bool editor = false)
        : test(Options(editor)) {
        test.world.GetInput().SetScreenSize(static_cast<int>(kScreenWidth),
                                            static_cast<int>(kScreenHeight));
        sidesLimit = &assets.Create<ConstFloat>("sidesLimit", sidesLimitValue);
        joySens = &assets.Create<ConstFloat>("joySens", gain);
        platform::SceneObject& object = test.scene().CreateObject("Input");
        {
            platform::Scene::BuildScope build(test.scene());
            input = &object.AddComponent<InputManager>();
            input->sidesLimit = sidesLimit;
            input->joySens = joySens;
        }
    }

    /// World units of drag-pad x per screen pixel at gain 1.
    float UnitsPerPixel() const { return 2.0f * sidesLimit->Value() / kScreenWidth; }

    AssetRegistry assets;
    testing_support::TestWorld test;
    ConstFloat* sidesLimit = nullptr;
    ConstFloat* joySens = nullptr;
    InputManager* input = nullptr;

private:
    static platform::WorldOptions Options(bool editor) {
        platform::WorldOptions options;
        options.editorMode = editor;
        return options;
    }
};

}  // namespace gameplay_test
