#pragma once

#include <memory>

#include <glm/glm.hpp>

namespace platform {
class Mesh;
}

/// The meshes of the club's scenery, made by code and shared by every instance. Colours are
/// vertex colours (draw them with a white material); sizes are world units, y up, and the side
/// a player sees faces -z (towards the camera behind the door).
namespace club_art {

/// A brass door post standing on the origin, `height` tall, with a foot and a ball on top.
std::shared_ptr<platform::Mesh> DoorPost(float height);
/// The lintel across a door of `width`, from its left end at the origin towards -x, resting on
/// y = 0 (hung at the top of one post, it spans to the other).
std::shared_ptr<platform::Mesh> DoorLintel(float width);
/// The neon sign over the lintel, centred on x = -width / 2 like the lintel: a dark board with
/// a pink neon border and "CLUB" in cyan tubes. Draw it unlit.
std::shared_ptr<platform::Mesh> NeonSign(float width);
/// A padded door leaf hinged at the origin, `width` along +x and `height` tall.
std::shared_ptr<platform::Mesh> DoorLeaf(float width, float height);
/// A row of rope stanchions along +x from the origin over `length`: chrome posts with brass
/// tops and red velvet ropes sagging between them, on a low dark barrier.
std::shared_ptr<platform::Mesh> StanchionRow(float length);

/// The street under the track, one unit long from z = 0 to 1 (stretched along z): gold edges
/// beside a carpet of `carpetWidth`, raised kerbs and dark pavements out to `width`.
std::shared_ptr<platform::Mesh> Street(float carpetWidth, float width);
/// The carpet on the street, `width` wide, one unit long, in white (its renderer's colour is
/// the carpet's).
std::shared_ptr<platform::Mesh> Carpet(float width);
/// The front of the club where the track ends, `width` wide and `height` tall, standing on
/// y = 0 and facing -z, with a lit entrance in the middle and a big "CLUB" neon sign.
std::shared_ptr<platform::Mesh> ClubFacade(float width, float height);
/// One square tile of the dance floor, `size` wide, standing on y = 0.
std::shared_ptr<platform::Mesh> FloorTile(float size);
/// A round stage of `radius`, `height` tall, with a rim of lights.
std::shared_ptr<platform::Mesh> Stage(float radius, float height);
/// A thin glowing tube of `length` along x, centred (draw it unlit).
std::shared_ptr<platform::Mesh> NeonTube(float length, const glm::vec3& color);

}  // namespace club_art
