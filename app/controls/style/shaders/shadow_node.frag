#version 440
// An elevated rounded box: its Material elevation shadow, computed analytically (each of the two light
// layers, key and ambient, is the rounded box, moved and spread, convolved with a Gaussian, evaluated from
// the box's signed distance, which is exact along straight edges), and over it the box's fill and its
// outline, drawn inside the box like a Rectangle's border, with an edge antialiased over one pixel.
layout(location = 0) in vec2 point;
layout(location = 1) flat in vec4 boxShape; // half width, half height, corner radius, outline width
layout(location = 2) flat in vec4 key;      // y offset, sigma, spread, alpha
layout(location = 3) flat in vec4 ambient;
layout(location = 4) flat in vec4 color;    // straight (not premultiplied) rgba
layout(location = 5) flat in vec4 fill;     // premultiplied rgba
layout(location = 6) flat in vec4 outline;  // premultiplied rgba

layout(location = 0) out vec4 fragColor;

layout(std140, binding = 0) uniform buf {
    mat4 qt_Matrix;
    float qt_Opacity;
};

float roundedBoxDistance(vec2 p, vec2 halfSize, float r)
{
    vec2 q = abs(p) - halfSize + vec2(r);
    return length(max(q, vec2(0.0))) + min(max(q.x, q.y), 0.0) - r;
}

float erfApprox(float x)
{
    float a = 0.147;
    float x2 = x * x;
    float t = sqrt(1.0 - exp(-x2 * (1.27323954 + a * x2) / (1.0 + a * x2)));
    return x < 0.0 ? -t : t;
}

float layerAlpha(vec4 layer)
{
    if (layer.w <= 0.0)
        return 0.0;
    float spread = layer.z;
    vec2 halfSize = max(boxShape.xy + vec2(spread), vec2(0.0));
    vec2 center = vec2(0.0, layer.x);
    float r = clamp(boxShape.z + spread, 0.0, min(halfSize.x, halfSize.y));
    float d = roundedBoxDistance(point - center, halfSize, r);
    float sigma = max(layer.y, 0.25);
    return layer.w * 0.5 * (1.0 - erfApprox(d / (sigma * 1.41421356)));
}

void main()
{
    float k = layerAlpha(key);
    float a = layerAlpha(ambient);
    float shadowAlpha = (1.0 - (1.0 - k) * (1.0 - a)) * color.a;
    vec4 result = vec4(color.rgb * shadowAlpha, shadowAlpha);
    if (fill.a > 0.0 || outline.a > 0.0) {
        // The coverage of a pixel by the box, from the distance in pixels to its edge.
        vec2 halfSize = boxShape.xy;
        float r = clamp(boxShape.z, 0.0, min(halfSize.x, halfSize.y));
        float d = roundedBoxDistance(point, halfSize, r);
        // One device pixel in item units, from the position (linear, so the same over a pixel quad; the
        // distance's own derivatives are not, at the corners and in the middle of the box).
        float pixel = max(0.5 * (length(dFdx(point)) + length(dFdy(point))), 0.0001);
        float outer = clamp(0.5 - d / pixel, 0.0, 1.0);
        float inner = 1.0;
        float w = boxShape.w;
        if (w > 0.0) {
            vec2 innerHalf = max(halfSize - vec2(w), vec2(0.0));
            float innerRadius = clamp(r - w, 0.0, min(innerHalf.x, innerHalf.y));
            float di = roundedBoxDistance(point, innerHalf, innerRadius);
            inner = innerHalf.x > 0.0 && innerHalf.y > 0.0 ? clamp(0.5 - di / pixel, 0.0, 1.0) : 0.0;
        }
        vec4 surface = mix(outline, fill, inner) * outer;
        result = surface + result * (1.0 - surface.a);
    }
    fragColor = result * qt_Opacity;
}
