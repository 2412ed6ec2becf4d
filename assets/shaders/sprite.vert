#version 330 core
// User-interface quads in screen pixels (origin bottom-left).
layout(location = 0) in vec2 a_position;
layout(location = 1) in vec2 a_uv;
layout(location = 2) in vec2 a_local;

uniform vec2 u_screenSize;

out vec2 v_uv;
out vec2 v_local;

void main() {
    v_uv = a_uv;
    v_local = a_local;
    gl_Position = vec4(a_position / u_screenSize * 2.0 - 1.0, 0.0, 1.0);
}
