#version 330 core
// Lit vertex-colour meshes: the scene's door, track, room and characters. Drawn instanced: one
// call draws every renderer of a mesh, each with its own model matrix, colour and club looks.
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec2 a_uv;
layout(location = 3) in vec4 a_color;
// Per instance: the model matrix (locations 4-7), the normal matrix (8-10), the colour (the
// material's times the renderer's) and the club looks ("_DiscoLevel", "_Desaturate").
layout(location = 4) in mat4 i_model;
layout(location = 8) in mat3 i_normalMatrix;
layout(location = 11) in vec4 i_color;
layout(location = 12) in vec2 i_look;

uniform mat4 u_viewProjection;

out vec3 v_normal;
out vec3 v_worldPosition;
out vec2 v_uv;
out vec4 v_color;
flat out vec4 v_tint;
flat out vec2 v_look;

void main() {
    vec4 world = i_model * vec4(a_position, 1.0);
    v_worldPosition = world.xyz;
    v_normal = i_normalMatrix * a_normal;
    v_uv = a_uv;
    v_color = a_color;
    v_tint = i_color;
    v_look = i_look;
    gl_Position = u_viewProjection * world;
}
