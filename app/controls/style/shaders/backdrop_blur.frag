#version 440
// A Gaussian blur of a captured backdrop (the item's area plus a margin on every side), 9 x 9 taps half
// a deviation apart, kept within a rounded rectangle or circle with an antialiased edge.
layout(location = 0) in vec2 qt_TexCoord0;
layout(location = 0) out vec4 fragColor;

layout(std140, binding = 0) uniform buf {
    mat4 qt_Matrix;
    float qt_Opacity;
    vec2 itemSize;
    vec2 sigma;
    float margin;
    vec4 radii; // top left, top right, bottom right, bottom left
    float circle;
};
layout(binding = 1) uniform sampler2D source;

float roundedBox(vec2 p, vec2 halfSize, vec4 r)
{
    float rad = p.x < 0.0 ? (p.y < 0.0 ? r.x : r.w) : (p.y < 0.0 ? r.y : r.z);
    rad = min(rad, min(halfSize.x, halfSize.y));
    vec2 q = abs(p) - halfSize + rad;
    return min(max(q.x, q.y), 0.0) + length(max(q, 0.0)) - rad;
}

void main()
{
    vec2 captured = itemSize + 2.0 * margin;
    vec2 at = (qt_TexCoord0 * itemSize + margin) / captured;
    vec2 step = sigma * 0.5 / captured;
    vec4 sum = vec4(0.0);
    float total = 0.0;
    for (int i = -4; i <= 4; ++i) {
        for (int j = -4; j <= 4; ++j) {
            float w = exp(-float(i * i + j * j) / 8.0);
            sum += texture(source, at + vec2(float(i), float(j)) * step) * w;
            total += w;
        }
    }
    vec4 c = sum / total;
    vec2 p = qt_TexCoord0 * itemSize - itemSize * 0.5;
    float d = circle > 0.5 ? length(p) - 0.5 * min(itemSize.x, itemSize.y) : roundedBox(p, itemSize * 0.5, radii);
    fragColor = c * clamp(0.5 - d, 0.0, 1.0) * qt_Opacity;
}
