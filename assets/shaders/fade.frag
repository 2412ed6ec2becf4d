#version 330 core
// "Hidden/FadeCameraShader": the picture mixed with the fade colour; "_opacity" 1 shows the
// picture, 0 only the colour; "_grey" 0 keeps the picture's colours, 1 turns it grey.
in vec2 v_uv;

uniform sampler2D u_mainTex;
uniform vec4 u_color;
uniform float u_opacity;
uniform float u_grey;

out vec4 fragColor;

void main() {
    vec4 picture = texture(u_mainTex, v_uv);
    float light = dot(picture.rgb, vec3(0.299, 0.587, 0.114));
    vec3 shown = mix(picture.rgb, vec3(light * 0.85), clamp(u_grey, 0.0, 1.0));
    fragColor = vec4(mix(u_color.rgb, shown, clamp(u_opacity, 0.0, 1.0)), 1.0);
}
