#version 330 core
// A post pass through a material of any other shader: the picture tinted by "_Color".
in vec2 v_uv;

uniform sampler2D u_mainTex;
uniform vec4 u_color;

out vec4 fragColor;

void main() {
    fragColor = vec4(texture(u_mainTex, v_uv).rgb * u_color.rgb, 1.0);
}
