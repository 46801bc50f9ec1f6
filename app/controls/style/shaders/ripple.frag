#version 440
// Ink ripple: a circle of the given radius around the press point, clipped to the rounded shape of
// the control, both edges antialiased.
layout(location = 0) in vec2 qt_TexCoord0;
layout(location = 0) out vec4 fragColor;

layout(std140, binding = 0) uniform buf {
    mat4 qt_Matrix;
    float qt_Opacity;
    vec2 itemSize;
    float cornerRadius;
    vec2 center;
    float rippleRadius;
    vec4 rippleColor; // straight rgba
};

float roundedBoxDistance(vec2 p, vec2 halfSize, float r)
{
    vec2 q = abs(p) - halfSize + vec2(r);
    return length(max(q, vec2(0.0))) + min(max(q.x, q.y), 0.0) - r;
}

void main()
{
    vec2 p = qt_TexCoord0 * itemSize;
    vec2 halfSize = itemSize * 0.5;
    float r = clamp(cornerRadius, 0.0, min(halfSize.x, halfSize.y));
    float shape = clamp(0.5 - roundedBoxDistance(p - halfSize, halfSize, r), 0.0, 1.0);
    float circle = clamp(0.5 - (length(p - center) - rippleRadius), 0.0, 1.0);
    float a = shape * circle * rippleColor.a * qt_Opacity;
    fragColor = vec4(rippleColor.rgb * a, a);
}
