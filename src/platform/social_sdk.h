#pragma once

namespace platform {

class World;

/// The social network's SDK; the local back end records calls.
class SocialSdk {};

}  // namespace platform
