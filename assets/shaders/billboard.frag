#version 330 core
in vec2 v_uv;
in vec4 v_color;

// Particles are soft round discs; lines are solid.
uniform bool u_round;

out vec4 fragColor;

void main() {
    float alpha = 1.0;
    if (u_round) {
        float r = length(v_uv * 2.0 - 1.0);
        alpha = 1.0 - smoothstep(0.55, 1.0, r);
        if (alpha <= 0.0) discard;
    }
    fragColor = vec4(v_color.rgb, v_color.a * alpha);
}
