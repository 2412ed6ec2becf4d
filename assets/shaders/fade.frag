#version 330 core
// "Hidden/FadeCameraShader": the picture mixed with the fade colour; "_opacity" 1 shows the
// picture, 0 only the colour.
in vec2 v_uv;

uniform sampler2D u_mainTex;
uniform vec4 u_color;
uniform float u_opacity;

out vec4 fragColor;

void main() {
    vec4 picture = texture(u_mainTex, v_uv);
    fragColor = vec4(mix(u_color.rgb, picture.rgb, clamp(u_opacity, 0.0, 1.0)), 1.0);
}
