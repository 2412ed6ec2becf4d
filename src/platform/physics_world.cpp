#include "platform/physics_world.h"

#include "platform/collider.h"
#include "platform/rigidbody.h"

namespace platform {

struct PhysicsWorld::Proxy {
    Bounds bounds;
};

PhysicsWorld::PhysicsWorld() = default;
PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::Step(float) {}
void PhysicsWorld::Register(Collider&) {}
void PhysicsWorld::Unregister(Collider&) {}
void PhysicsWorld::Register(Rigidbody&) {}
void PhysicsWorld::Unregister(Rigidbody&) {}

}  // namespace platform
