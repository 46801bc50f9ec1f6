#version 440
// Material elevation shadow of one rounded rectangle, computed analytically: each of the two
// light layers (key and ambient) is the rounded box, moved and spread, convolved with a Gaussian.
// The blur is evaluated from the box's signed distance, which is exact along straight edges.
layout(location = 0) in vec2 qt_TexCoord0;
layout(location = 0) out vec4 fragColor;

layout(std140, binding = 0) uniform buf {
    mat4 qt_Matrix;
    float qt_Opacity;
    float width;     // size of this effect item in pixels (the item's own width and height)
    float height;
    float margin;    // the casting box lies this far inside the item on every side
    float radius;    // corner radius of the casting box
    vec4 keyLayer;   // y offset, sigma, spread, alpha
    vec4 ambientLayer;
    vec4 shadowColor; // straight (not premultiplied) rgba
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

float layerAlpha(vec2 p, vec4 box, vec4 layer)
{
    if (layer.w <= 0.0)
        return 0.0;
    float spread = layer.z;
    vec2 halfSize = max(box.zw * 0.5 + vec2(spread), vec2(0.0));
    vec2 center = box.xy + box.zw * 0.5 + vec2(0.0, layer.x);
    float r = clamp(radius + spread, 0.0, min(halfSize.x, halfSize.y));
    float d = roundedBoxDistance(p - center, halfSize, r);
    float sigma = max(layer.y, 0.25);
    return layer.w * 0.5 * (1.0 - erfApprox(d / (sigma * 1.41421356)));
}

void main()
{
    // The casting box inside the item: x, y, width, height.
    vec4 box = vec4(margin, margin, width - 2.0 * margin, height - 2.0 * margin);
    vec2 p = qt_TexCoord0 * vec2(width, height);
    float key = layerAlpha(p, box, keyLayer);
    float ambient = layerAlpha(p, box, ambientLayer);
    float a = (1.0 - (1.0 - key) * (1.0 - ambient)) * shadowColor.a * qt_Opacity;
    fragColor = vec4(shadowColor.rgb * a, a);
}
