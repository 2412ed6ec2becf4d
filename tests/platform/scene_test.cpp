/*
 * Runs whole frames of a TestWorld and compares what components recorded, to pin down the
 * lifecycle of scene objects. Probe writes its callbacks to a journal shared by the probes of a
 * test, so one vector comparison checks both which callbacks ran and in what order. Plain Destroy
 * and LoadScene take effect during a later test.Step(), so the tests look at Ref handles before
 * and after stepping. Further tests cover the phase order within a frame and late updates that
 * sleep until the camera comes near.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/animation/tween_service.h"
#include "platform/render/camera.h"
#include "support/test_world.h"

using platform::Ref;
using platform::SceneObject;

namespace {

using Journal = std::vector<std::string>;

// Writes every lifecycle moment into a shared journal.
class Probe : public platform::Component {
public:
    Probe(Journal& journal, std::string name) : journal_(&journal), name_(std::move(name)) {}
    int value = 0;

    void OnCreate() override { Note("create"); }
    void OnEnable() override { Note("enable"); }
    void OnStart() override { Note("start"); }
    void OnUpdate() override { Note("update"); }
    void OnLateUpdate() override { Note("late"); }
    void OnPhysicsStep() override { Note("physics"); }
    void OnDisable() override { Note("disable"); }
    void OnDestroy() override { Note("destroy"); }

private:
    void Note(const char* moment) { journal_->push_back(name_ + ":" + moment); }
    Journal* journal_;
    std::string name_;
};

// Overrides nothing per frame, so it must never be visited in the frame phases.
class Quiet : public platform::Component {};

struct SceneTest : ::testing::Test {
    Journal journal;  // outlives the world, whose shutdown still writes to it
    testing_support::TestWorld test;
    platform::Scene& scene = test.scene();
};

TEST_F(SceneTest, LifecycleRunsInFrameOrder) {
    auto& object = scene.CreateObject("probe");
    // With no build open and the object active, create and enable run inside AddComponent itself;
    // start waits for the next frame.
    object.AddComponent<Probe>(journal, "p");
    EXPECT_EQ(journal, (Journal{"p:create", "p:enable"}));

    journal.clear();
    test.Step();
    EXPECT_EQ(journal, (Journal{"p:start", "p:physics", "p:update", "p:late"}));

    journal.clear();
    // Disable and enable run inside the SetActive calls. The frame stepped between them adds
    // nothing, because an inactive object is skipped in the frame phases.
    object.SetActive(false);
    test.Step();
    object.SetActive(true);
    EXPECT_EQ(journal, (Journal{"p:disable", "p:enable"}));

    journal.clear();
    scene.Destroy(object);
    test.Step();
    // There is no second "p:start" although the object was switched off and on again: start runs
    // once in a component's life. Destroy is deferred, so the object still gets its physics,
    // update and late calls in this frame before it goes.
    EXPECT_EQ(journal, (Journal{"p:physics", "p:update", "p:late", "p:disable", "p:destroy"}));
    EXPECT_EQ(scene.ObjectCount(), 0u);
}

TEST_F(SceneTest, TemplateFieldsAreSetBeforeCreation) {
    const auto recipe = platform::MakeTemplate("item", [this](SceneObject& root) {
        auto& probe = root.AddComponent<Probe>(journal, "root");
        // Creation is held back until the recipe returns, so OnCreate would already see 7 here.
        // The "recipe done" entry at the head of the journal proves that order.
        probe.value = 7;
        auto& child = root.GetScene().CreateObject("child", &root.GetTransform());
        child.AddComponent<Probe>(journal, "child");
        journal.push_back("recipe done");
    });
    auto& parent = scene.CreateObject("parent");
    parent.GetTransform().SetPosition({0, 0, 5});
    auto& copy = scene.Instantiate(*recipe, &parent.GetTransform());
    // Each component gets create and enable together before the next one gets create, root before
    // child.
    EXPECT_EQ(journal, (Journal{"recipe done", "root:create", "root:enable", "child:create",
                                "child:enable"}));
    EXPECT_EQ(copy.GetComponent<Probe>()->value, 7);
    // The copy keeps its local position at the origin, so under a parent at z 5 its world position
    // is (0, 0, 5).
    EXPECT_EQ(copy.GetTransform().Position(), glm::vec3(0, 0, 5));
    // The search in children starts at the object itself, so the root's own probe is found before
    // the child's. The full list below therefore holds two.
    EXPECT_EQ(copy.GetComponentInChildren<Probe>(), copy.GetComponent<Probe>());
    EXPECT_EQ(copy.GetComponentsInChildren<Probe>().size(), 2u);
}

TEST_F(SceneTest, InactiveObjectsWaitForActivation) {
    auto& parent = scene.CreateObject("parent");
    // The parent is switched off before the child exists, so the probe is added to an object whose
    // own flag is on but which is inactive through its parent. Even create is put off in that
    // state.
    parent.SetActive(false);
    auto& child = scene.CreateObject("child", &parent.GetTransform());
    child.AddComponent<Probe>(journal, "c");
    test.Step();
    EXPECT_TRUE(journal.empty());
    EXPECT_TRUE(child.ActiveSelf());
    EXPECT_FALSE(child.ActiveInHierarchy());
    EXPECT_EQ(parent.GetComponentInChildren<Probe>(), nullptr);
    // Passing true includes inactive objects, which the plain search above leaves out.
    EXPECT_NE(parent.GetComponentInChildren<Probe>(true), nullptr);

    parent.SetActive(true);
    test.Step();
    EXPECT_EQ(journal,
              (Journal{"c:create", "c:enable", "c:start", "c:physics", "c:update", "c:late"}));
}

TEST_F(SceneTest, DisabledComponentsSkipUpdatesButKeepTheirObject) {
    auto& object = scene.CreateObject("o");
    auto& probe = object.AddComponent<Probe>(journal, "p");
    probe.SetEnabled(false);
    // Drops what adding and disabling the probe wrote, so the next check sees the frame alone.
    journal.clear();
    test.Step();
    EXPECT_TRUE(journal.empty());
    probe.SetEnabled(true);
    test.Step();
    EXPECT_EQ(journal.front(), "p:enable");
    // Start was still owed, since no frame had run while the probe was enabled. It comes after
    // enable, in the first frame that finds the component enabled.
    EXPECT_EQ(journal[1], "p:start");
}

TEST_F(SceneTest, HandlesGoMissingWhenTheTargetIsDestroyed) {
    auto& parent = scene.CreateObject("parent");
    auto& child = scene.CreateObject("child", &parent.GetTransform());
    Ref<SceneObject> parentRef(parent);
    Ref<SceneObject> childRef(child);
    Ref<Probe> probeRef(child.AddComponent<Probe>(journal, "p"));
    Ref<platform::Transform> transformRef(child.GetTransform());

    scene.Destroy(parent);
    EXPECT_TRUE(childRef.IsValid()) << "deferred destruction waits for the end of the frame";
    test.Step();
    EXPECT_FALSE(parentRef.IsValid());
    EXPECT_FALSE(childRef.IsValid()) << "children go with their parent";
    EXPECT_FALSE(probeRef.IsValid());
    EXPECT_FALSE(transformRef.IsValid());
    EXPECT_EQ(probeRef.Get(), nullptr);

    // A new object in the same slot does not revive old handles.
    auto& reborn = scene.CreateObject("reborn");
    // The old handle must tell the two objects apart even if the new one reuses the old place;
    // otherwise it would silently point at "reborn".
    EXPECT_FALSE(parentRef.IsValid());
    EXPECT_TRUE(Ref<SceneObject>(reborn).IsValid());
}

TEST_F(SceneTest, DestroyImmediateAndDelayed) {
    auto& now = scene.CreateObject("now");
    Ref<SceneObject> nowRef(now);
    now.AddComponent<Probe>(journal, "now");
    // Unlike Destroy, this ends the object inside the call: the handle is invalid and
    // "now:destroy" is written without a step.
    scene.DestroyImmediate(now);
    EXPECT_FALSE(nowRef.IsValid());
    EXPECT_EQ(journal.back(), "now:destroy");

    auto& later = scene.CreateObject("later");
    Ref<SceneObject> laterRef(later);
    scene.Destroy(later, 0.5f);
    // The object is alive after 29 steps and gone after 30, which is what a step of 1/60 s gives
    // for a delay of 0.5 s.
    test.Step(29);
    EXPECT_TRUE(laterRef.IsValid());
    test.Step(1);
    EXPECT_FALSE(laterRef.IsValid());

    // Delays run on game time: paused, nothing happens.
    auto& paused = scene.CreateObject("paused");
    Ref<SceneObject> pausedRef(paused);
    scene.Destroy(paused, 0.1f);
    test.world.SetTimeScale(0);
    // These 60 steps at time scale 0 use up none of the 0.1 s delay; the six steps at scale 1
    // further down then cover it.
    test.Step(60);
    EXPECT_TRUE(pausedRef.IsValid());
    test.world.SetTimeScale(1);
    test.Step(6);
    EXPECT_FALSE(pausedRef.IsValid());
}

// A component that destroys its own object while the scene is calling it.
class SelfDestroyer : public platform::Component {
public:
    void OnUpdate() override {
        GetScene().DestroyImmediate(GetObject());
        ++updates;  // still safe: the memory waits for the end of the frame
    }
    int updates = 0;
};

TEST_F(SceneTest, AComponentMayDestroyItsObjectFromItsOwnUpdate) {
    auto& object = scene.CreateObject("doomed");
    Ref<SelfDestroyer> ref(object.AddComponent<SelfDestroyer>());
    auto& other = scene.CreateObject("other");
    other.AddComponent<Probe>(journal, "other");
    test.Step();
    EXPECT_FALSE(ref.IsValid());
    // The other object must still get its update in the frame in which "doomed" vanished during
    // the walk over the components.
    EXPECT_NE(std::find(journal.begin(), journal.end(), "other:update"), journal.end());
    // One more frame after the memory has been released. It has no expectation of its own; getting
    // through it shows that nothing still calls the destroyed component.
    test.Step();
}

TEST_F(SceneTest, ComponentLookupUpAndDown) {
    auto& root = scene.CreateObject("root");
    auto& middle = scene.CreateObject("middle", &root.GetTransform());
    auto& leaf = scene.CreateObject("leaf", &middle.GetTransform());
    auto& top = root.AddComponent<Probe>(journal, "top");
    auto& quiet = leaf.AddComponent<Quiet>();
    // The search climbs past "middle", which has no probe, up to the root.
    EXPECT_EQ(leaf.GetComponentInParent<Probe>(), &top);
    EXPECT_EQ(root.GetComponentInChildren<Quiet>(), &quiet);
    // Plain GetComponent looks at the object alone, so the Quiet on the leaf is not found from the
    // root.
    EXPECT_EQ(root.GetComponent<Quiet>(), nullptr);
    EXPECT_EQ(scene.FindAll<Probe>().size(), 1u);
    EXPECT_EQ(scene.FindFirst<Quiet>(), &quiet);
    EXPECT_EQ(scene.RootObjects().size(), 1u);
}

TEST_F(SceneTest, LoadingASceneKeepsOnlySurvivors) {
    auto& keeper = scene.CreateObject("keeper");
    scene.CreateObject("child", &keeper.GetTransform());
    // The mark is put on the root object alone; its child survives with it, as the child count at
    // the end shows.
    scene.MarkSurvivesLoad(keeper);
    Ref<SceneObject> lostRef(scene.CreateObject("lost"));
    scene.LoadScene([](platform::Scene& loaded) { loaded.CreateObject("fresh"); });
    EXPECT_TRUE(lostRef.IsValid()) << "loads happen at the end of the frame";
    test.Step();
    EXPECT_FALSE(lostRef.IsValid());
    // Survivors come first in the root list, followed by what the loader created. The size is
    // asserted because the next lines index into the list.
    ASSERT_EQ(scene.RootObjects().size(), 2u);
    EXPECT_EQ(scene.RootObjects()[0]->Name(), "keeper");
    EXPECT_EQ(scene.RootObjects()[1]->Name(), "fresh");
    EXPECT_EQ(keeper.GetTransform().ChildCount(), 1);
}

}  // namespace

namespace {

// One frame visits the phases in the documented order: physics, updates, routines, tweens,
// late updates.
class PhaseProbe : public platform::Component {
public:
    std::vector<std::string>* journal = nullptr;
    // The routine and the tween exist just to log their phases. The tween's getter returns a
    // constant and its setter ignores the value it is given.
    void OnStart() override {
        StartRoutine(Resumed());
        GetWorld().Tweens().To(
            *this, [] { return 0.0f; }, [this](float) { Once("tween"); }, 1.0f, 10.0f);
    }
    void OnPhysicsStep() override { Once("physics"); }
    void OnUpdate() override { Once("update"); }
    void OnLateUpdate() override { Once("late"); }

private:
    platform::Routine Resumed() {
        for (;;) {
            // Waiting before logging makes the endless loop give up control on each pass; without
            // the wait it would never return to the scene.
            co_await platform::NextFrame{};
            Once("routine");
        }
    }
    void Once(const char* phase) {
        // A phase that repeats in a row, such as two physics steps in one frame, is logged once,
        // while a phase that runs out of turn still shows up. The empty check must come first,
        // because back() on an empty vector is undefined.
        if (journal->empty() || journal->back() != phase) journal->push_back(phase);
    }
};

TEST(FrameOrder, PhysicsUpdatesRoutinesTweensThenLateUpdates) {
    std::vector<std::string> journal;
    testing_support::TestWorld test;
    // The journal pointer is set after AddComponent has returned. That is early enough, because
    // the first use of it comes in the step below, not in create or enable.
    test.scene().CreateObject("probe").AddComponent<PhaseProbe>().journal = &journal;
    test.Step();  // the first frame starts the probe
    // Drops the first frame, in which the probe starts its routine and tween, so that the
    // comparison covers one ordinary frame.
    journal.clear();
    test.Step();
    EXPECT_EQ(journal, (std::vector<std::string>{"physics", "update", "routine", "tween", "late"}));
}

}  // namespace

// Counts its late updates; asleep until the camera comes near.
class LateCounter : public platform::Component {
public:
    int lateUpdates = 0;
    void OnLateUpdate() override { ++lateUpdates; }
};

TEST_F(SceneTest, SleepersWakeWhenTheCameraComesWithinReachWhateverOrderTheyFellAsleepIn) {
    auto& cameraObject = scene.CreateObject("camera");
    cameraObject.SetTag("MainCamera");
    cameraObject.AddComponent<platform::Camera>();
    // Two batches, each out of order along z: the second joins the first's sorted list.
    const std::vector<std::vector<float>> batches = {{50, 10, 40, 20, 30, 60}, {45, 15, 55, 5}};
    struct Sleeper {
        LateCounter* counter;
        float z;
    };
    std::vector<Sleeper> sleepers;
    constexpr float kReach = 3.0f;
    for (const auto& batch : batches) {
        for (float z : batch) {
            auto& counter = scene.CreateObject("sleeper").AddComponent<LateCounter>();
            scene.SleepLateUpdatesOutOfSight(counter, {0.0f, 0.0f, z}, kReach);
            sleepers.push_back({&counter, z});
        }
        test.Step();
    }
    // The nearest sleeper is at z 5 and comes in reach at camera z 2. The camera is still at the
    // origin, so neither of the two steps above may wake one.
    for (const Sleeper& sleeper : sleepers) EXPECT_EQ(sleeper.counter->lateUpdates, 0);

    // The camera walks down the track; each sleeper wakes in the frame it first comes in reach.
    for (int step = 0; step <= 70; ++step) {
        const float cameraZ = static_cast<float>(step);
        cameraObject.GetTransform().SetPosition({0.0f, 0.0f, cameraZ});
        test.Step();
        for (const Sleeper& sleeper : sleepers) {
            // A sleeper at z 10 with reach 3 must run first at camera z 7, where the distance
            // equals the reach exactly. The counter never goes back to zero, so the condition
            // stays true once the camera has passed. Whole-number positions keep the comparison
            // exact.
            const bool reached = sleeper.z - kReach <= cameraZ;
            EXPECT_EQ(sleeper.counter->lateUpdates > 0, reached)
                << "sleeper at z " << sleeper.z << ", camera at z " << cameraZ;
        }
    }
}
