#pragma once

#include <memory>
#include <string>

#include "gameplay/door_detection.h"
#include "level_content/item.h"
#include "platform/animation/animator.h"
#include "platform/animation/animator_controller.h"
#include "platform/core/scene.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "shared/shared_variable.h"
#include "support/test_world.h"

namespace room_testing {

/// Walk, dance and idle states reachable from any state on the room's triggers.
inline std::shared_ptr<const platform::AnimatorController> ArrivalAnimator() {
    auto controller = std::make_shared<platform::AnimatorController>();
    controller->AddState("Idle");
    controller->AddState("Walk");
    controller->AddState("Dance");
    controller->AddAnyStateTransition("Idle", "Idle");
    controller->AddAnyStateTransition("Walk", "Walk");
    controller->AddAnyStateTransition("Dance", "Dance");
    return controller;
}

/// A track item as the door hands it over: a tagged root with an Item, an indicator child, a
/// body renderer and, for characters, an animator.
struct ItemMaker {
    platform::Scene& scene;
    ConstInt cool{2};
    ConstInt lame{0};
    std::shared_ptr<const platform::AnimatorController> crowd = ArrivalAnimator();

    Item& Make(const std::string& name, bool isCool, bool withAnimator = true) {
        platform::Scene::BuildScope scope(scene);
        platform::SceneObject& root = scene.CreateObject(name);
        root.SetTag(withAnimator ? "Character" : "Prop");
        Item& item = root.AddComponent<Item>();
        item.coolness = isCool ? &cool : &lame;
        item.indicator = scene.CreateObject("Indicator", &root.GetTransform()).GetTransform();
        auto& body = scene.CreateObject("Body", &root.GetTransform());
        item.meshRenderers.emplace_back(body.AddComponent<platform::MeshRenderer>());
        if (withAnimator) {
            auto& animator = root.AddComponent<platform::Animator>();
            animator.controller = crowd;
            item.animator = animator;
        }
        return item;
    }
};

/// The strength of a look property on the item's body material.
inline float Look(const Item& item, const char* property) {
    return item.meshRenderers.front()->DrawnFloat(platform::PropertyId(property));
}

}  // namespace room_testing
