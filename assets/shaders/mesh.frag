#version 330 core
// One light from above and behind the camera, a cool fill from below, and the two club looks:
// "_DiscoLevel" brightens with a hue that cycles over time and space, "_Desaturate" turns the
// colour to grey. Far away, the colour sinks into the fog.
in vec3 v_normal;
in vec3 v_worldPosition;
in vec2 v_uv;
in vec4 v_color;
// The instance's colour and club looks (disco level, desaturation).
flat in vec4 v_tint;
flat in vec2 v_look;

uniform sampler2D u_mainTex;
uniform bool u_hasTexture;
uniform float u_time;
uniform bool u_lit;
// Far things sink into the camera's background colour.
uniform vec3 u_cameraPosition;
uniform vec4 u_fogColor;
uniform vec2 u_fogRange;
// The key light's colour times its strength.
uniform vec3 u_keyLight;

out vec4 fragColor;

vec3 Hue(float h) {
    vec3 k = abs(fract(vec3(h) + vec3(0.0, 2.0 / 3.0, 1.0 / 3.0)) * 6.0 - 3.0) - 1.0;
    return clamp(k, 0.0, 1.0);
}

void main() {
    vec4 base = v_color * v_tint;
    if (u_hasTexture) base *= texture(u_mainTex, v_uv);
    vec3 color = base.rgb;
    if (u_lit) {
        vec3 n = normalize(v_normal);
        vec3 toLight = normalize(vec3(0.35, 0.9, -0.45));
        float diffuse = max(dot(n, toLight), 0.0);
        float fill = max(dot(n, normalize(vec3(-0.4, -0.2, -0.8))), 0.0);
        color *= 0.38 + 0.72 * diffuse * u_keyLight + 0.18 * fill;
    }
    float disco = clamp(v_look.x, 0.0, 1.0);
    if (disco > 0.0) {
        vec3 hue = Hue(u_time * 0.6 + v_worldPosition.y * 0.35 + v_worldPosition.z * 0.08);
        color = mix(color, color * 0.6 + hue * 0.75, disco);
    }
    float grey = dot(color, vec3(0.299, 0.587, 0.114));
    color = mix(color, vec3(grey * 0.85), clamp(v_look.y, 0.0, 1.0));
    float distance = length(v_worldPosition - u_cameraPosition);
    float fog = smoothstep(u_fogRange.x, u_fogRange.y, distance);
    fragColor = vec4(mix(color, u_fogColor.rgb, fog), base.a);
}
