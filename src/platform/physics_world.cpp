#include "platform/physics_world.h"

namespace platform {

void PhysicsWorld::Step(float) {}

}  // namespace platform
