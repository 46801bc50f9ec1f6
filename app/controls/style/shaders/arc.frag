#version 440
// A stroked circular arc with round caps over an optional full track ring. Angles in turns
// (1.0 = a full circle), 0 at twelve o'clock, growing clockwise.
layout(location = 0) in vec2 qt_TexCoord0;
layout(location = 0) out vec4 fragColor;

layout(std140, binding = 0) uniform buf {
    mat4 qt_Matrix;
    float qt_Opacity;
    vec2 itemSize;
    float thickness;
    float startTurn;
    float sweepTurn;
    vec4 arcColor;   // straight rgba
    vec4 trackColor; // straight rgba
};

const float TAU = 6.28318531;

vec2 pointAt(float turn, float r)
{
    float a = turn * TAU;
    return vec2(sin(a), -cos(a)) * r;
}

void main()
{
    vec2 p = qt_TexCoord0 * itemSize - itemSize * 0.5;
    float r = min(itemSize.x, itemSize.y) * 0.5 - thickness * 0.5;
    float ring = abs(length(p) - r) - thickness * 0.5;
    float turn = fract(atan(p.x, -p.y) / TAU - startTurn);
    float sweep = clamp(sweepTurn, 0.0, 1.0);
    float d;
    if (turn <= sweep) {
        d = ring;
    } else {
        float toStart = length(p - pointAt(startTurn, r));
        float toEnd = length(p - pointAt(startTurn + sweep, r));
        d = min(toStart, toEnd) - thickness * 0.5;
    }
    float arcA = sweep > 0.0 ? clamp(0.5 - d, 0.0, 1.0) * arcColor.a : 0.0;
    float trackA = clamp(0.5 - ring, 0.0, 1.0) * trackColor.a;
    float a = arcA + trackA * (1.0 - arcA);
    vec3 rgb = a > 0.0 ? (arcColor.rgb * arcA + trackColor.rgb * trackA * (1.0 - arcA)) / a : vec3(0.0);
    fragColor = vec4(rgb * a, a) * qt_Opacity;
}
