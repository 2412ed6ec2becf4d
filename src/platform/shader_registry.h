#pragma once

namespace platform {

class World;

/// Finds shader programs by the names the game uses.
class ShaderRegistry {};

}  // namespace platform
