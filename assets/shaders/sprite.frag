#version 330 core
// Images, text and immediate-mode elements: the picture (or white) tinted by a colour, cut to
// the fill amount of a filled image. v_local runs 0..1 over the element's rectangle.
in vec2 v_uv;
in vec2 v_local;

uniform sampler2D u_mainTex;
uniform bool u_hasTexture;
uniform vec4 u_color;
// 0 no fill, 1 horizontal, 2 vertical, 3 radial from the top, clockwise.
uniform int u_fillMethod;
uniform int u_fillOrigin;
uniform float u_fillAmount;

out vec4 fragColor;

const float kTau = 6.28318530718;

void main() {
    if (u_fillMethod == 1) {
        float x = u_fillOrigin == 1 ? 1.0 - v_local.x : v_local.x;
        if (x > u_fillAmount) discard;
    } else if (u_fillMethod == 2) {
        float y = u_fillOrigin == 1 ? 1.0 - v_local.y : v_local.y;
        if (y > u_fillAmount) discard;
    } else if (u_fillMethod == 3) {
        vec2 d = v_local - 0.5;
        float angle = atan(d.x, d.y);
        if (angle < 0.0) angle += kTau;
        if (angle / kTau > u_fillAmount) discard;
    }
    vec4 picture = u_hasTexture ? texture(u_mainTex, v_uv) : vec4(1.0);
    fragColor = picture * u_color;
}
