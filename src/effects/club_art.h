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

/// The club's colours (linear RGBA), shared by its meshes and the program's icon.
inline const glm::vec4 kBrass{1.0f, 0.78f, 0.3f, 1.0f};
inline const glm::vec4 kChrome{0.78f, 0.8f, 0.86f, 1.0f};
inline const glm::vec4 kVelvet{0.75f, 0.05f, 0.15f, 1.0f};
inline const glm::vec4 kDarkPurple{0.16f, 0.06f, 0.22f, 1.0f};
inline const glm::vec4 kNeonPink{1.0f, 0.25f, 0.75f, 1.0f};
inline const glm::vec4 kNeonCyan{0.3f, 0.95f, 1.0f, 1.0f};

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
/// Gold chevrons down the middle of the carpet from z = 0 to `length`, `width` across, one every
/// `spacing`, each pointing along +z, lying just over the carpet.
std::shared_ptr<platform::Mesh> CarpetChevrons(float length, float width, float spacing);
/// The back wall of the club's room, `width` wide and `height` tall, standing on y = 0 and
/// facing -z: a bar counter, a DJ booth and a big "CLUB" neon sign over it, in front of the
/// panels of ClubBackWallPanels.
std::shared_ptr<platform::Mesh> ClubBackWall(float width, float height);
/// The back wall's panels and the seams between them, `width` by `height`, facing -z, in light
/// greys (the renderer's colour is the wall's; the panels come out a shade darker).
std::shared_ptr<platform::Mesh> ClubBackWallPanels(float width, float height);
/// A plain side wall of the room, `length` long along x and `height` tall, facing -z: dark
/// panels between slim pillars, with no lettering (seen at a slant it would read as scribbles).
std::shared_ptr<platform::Mesh> ClubSideWall(float length, float height);
/// A blade sign that stands out of a side wall and faces the camera (-z): a dark board with a
/// neon border and a cocktail glass (`glass`) or two music notes, centred on the origin.
std::shared_ptr<platform::Mesh> BladeSign(bool glass);
/// The floor of the club, from z = 0 (where the street ends) to `length`, `width` wide, in
/// white (its renderer's colour is the floor's).
std::shared_ptr<platform::Mesh> LobbyFloor(float width, float length);
/// The carpet running on over the club's floor for `carpetLength`, in white (the renderer's
/// colour is the carpet's), and its brass edges.
std::shared_ptr<platform::Mesh> LobbyCarpet(float carpetWidth, float carpetLength);
std::shared_ptr<platform::Mesh> LobbyCarpetEdges(float carpetWidth, float carpetLength);
/// A mirror ball of `radius` centred on the origin, hanging from a cord `cord` long.
std::shared_ptr<platform::Mesh> DiscoBall(float radius, float cord);
/// A round lamp shade centred on the origin under a cord `cord` long, in white (draw it unlit;
/// the renderer's colour is its light).
std::shared_ptr<platform::Mesh> PendantLamp(float cord);
/// The carpet on the street, `width` wide, one unit long, in white (its renderer's colour is
/// the carpet's).
std::shared_ptr<platform::Mesh> Carpet(float width);
/// One square tile of the dance floor, `size` wide, standing on y = 0.
std::shared_ptr<platform::Mesh> FloorTile(float size);
/// A round stage of `radius`, `height` tall, with a rim of lights.
std::shared_ptr<platform::Mesh> Stage(float radius, float height);
/// A thin glowing tube of `length` along x, centred (draw it unlit; a white tube takes its
/// renderer's colour).
std::shared_ptr<platform::Mesh> NeonTube(float length, const glm::vec3& color);

}  // namespace club_art
