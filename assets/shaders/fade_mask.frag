#version 330 core
// "Hidden/FadeCameraTextureShader": the mask's brightness orders where "_MaskColor" covers
// the picture as "_MaskValue" goes from 1 (all picture) to 0 (all covered).
in vec2 v_uv;

uniform sampler2D u_mainTex;
uniform sampler2D u_maskTex;
uniform bool u_hasMask;
uniform vec4 u_maskColor;
uniform float u_maskValue;

out vec4 fragColor;

void main() {
    vec4 picture = texture(u_mainTex, v_uv);
    float order = u_hasMask ? dot(texture(u_maskTex, v_uv).rgb, vec3(0.299, 0.587, 0.114)) : 0.5;
    float progress = (1.0 - clamp(u_maskValue, 0.0, 1.0)) * 1.04 - 0.02;
    float cover = smoothstep(order - 0.02, order + 0.02, progress);
    fragColor = vec4(mix(picture.rgb, u_maskColor.rgb, cover), 1.0);
}
