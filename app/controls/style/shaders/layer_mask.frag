#version 440
// An item's layer clipped to a rounded rectangle or circle (antialiased edge) and filtered with one
// color through a blend mode (the color is the source, the layer the destination).
layout(location = 0) in vec2 qt_TexCoord0;
layout(location = 0) out vec4 fragColor;

layout(std140, binding = 0) uniform buf {
    mat4 qt_Matrix;
    float qt_Opacity;
    vec4 radii;       // top left, top right, bottom right, bottom left; negative: no clip
    float circle;
    vec4 filterColor; // straight rgba
    float filterMode; // blend mode index; negative: none
    vec2 itemSize;
};
layout(binding = 1) uniform sampler2D source;

float roundedBox(vec2 p, vec2 halfSize, vec4 r)
{
    float rad = p.x < 0.0 ? (p.y < 0.0 ? r.x : r.w) : (p.y < 0.0 ? r.y : r.z);
    rad = min(rad, min(halfSize.x, halfSize.y));
    vec2 q = abs(p) - halfSize + rad;
    return min(max(q.x, q.y), 0.0) + length(max(q, 0.0)) - rad;
}

float lum(vec3 c) { return dot(c, vec3(0.3, 0.59, 0.11)); }
vec3 clipColor(vec3 c)
{
    float l = lum(c);
    float n = min(min(c.r, c.g), c.b);
    float x = max(max(c.r, c.g), c.b);
    if (n < 0.0) c = l + (c - l) * l / max(l - n, 1e-5);
    if (x > 1.0) c = l + (c - l) * (1.0 - l) / max(x - l, 1e-5);
    return c;
}
vec3 setLum(vec3 c, float l) { return clipColor(c + (l - lum(c))); }
float sat(vec3 c) { return max(max(c.r, c.g), c.b) - min(min(c.r, c.g), c.b); }
vec3 setSat(vec3 c, float s)
{
    float n = min(min(c.r, c.g), c.b);
    float x = max(max(c.r, c.g), c.b);
    return x > n ? (c - n) * s / (x - n) : vec3(0.0);
}
float hardLight(float s, float d) { return s <= 0.5 ? 2.0 * s * d : 1.0 - 2.0 * (1.0 - s) * (1.0 - d); }
float softLight(float s, float d)
{
    if (s <= 0.5) return d - (1.0 - 2.0 * s) * d * (1.0 - d);
    float g = d <= 0.25 ? ((16.0 * d - 12.0) * d + 4.0) * d : sqrt(d);
    return d + (2.0 * s - 1.0) * (g - d);
}
float dodge(float s, float d) { return d <= 0.0 ? 0.0 : (s >= 1.0 ? 1.0 : min(1.0, d / (1.0 - s))); }
float burn(float s, float d) { return d >= 1.0 ? 1.0 : (s <= 0.0 ? 0.0 : 1.0 - min(1.0, (1.0 - d) / s)); }

// The mixing function of the separable and non-separable modes on straight colors.
vec3 mixColors(int m, vec3 s, vec3 d)
{
    if (m == 15) return vec3(hardLight(d.r, s.r), hardLight(d.g, s.g), hardLight(d.b, s.b)); // overlay
    if (m == 16) return min(s, d);
    if (m == 17) return max(s, d);
    if (m == 18) return vec3(dodge(s.r, d.r), dodge(s.g, d.g), dodge(s.b, d.b));
    if (m == 19) return vec3(burn(s.r, d.r), burn(s.g, d.g), burn(s.b, d.b));
    if (m == 20) return vec3(hardLight(s.r, d.r), hardLight(s.g, d.g), hardLight(s.b, d.b));
    if (m == 21) return vec3(softLight(s.r, d.r), softLight(s.g, d.g), softLight(s.b, d.b));
    if (m == 22) return abs(s - d);
    if (m == 23) return s + d - 2.0 * s * d;
    if (m == 24) return s * d;
    if (m == 25) return setLum(setSat(s, sat(d)), lum(d)); // hue
    if (m == 26) return setLum(setSat(d, sat(s)), lum(d)); // saturation
    if (m == 27) return setLum(s, lum(d));                 // color
    return setLum(d, lum(s));                              // luminosity
}

vec4 blend(int m, vec4 S, vec4 D) // premultiplied
{
    float as = S.a, ad = D.a;
    if (m == 0) return vec4(0.0);
    if (m == 1) return S;
    if (m == 2) return D;
    if (m == 3) return S + D * (1.0 - as);
    if (m == 4) return D + S * (1.0 - ad);
    if (m == 5) return S * ad;
    if (m == 6) return D * as;
    if (m == 7) return S * (1.0 - ad);
    if (m == 8) return D * (1.0 - as);
    if (m == 9) return S * ad + D * (1.0 - as);
    if (m == 10) return D * as + S * (1.0 - ad);
    if (m == 11) return S * (1.0 - ad) + D * (1.0 - as);
    if (m == 12) return min(S + D, vec4(1.0));
    if (m == 13) return S * D;
    if (m == 14) return S + D - S * D;
    vec3 cs = as > 0.0 ? S.rgb / as : vec3(0.0);
    vec3 cd = ad > 0.0 ? D.rgb / ad : vec3(0.0);
    vec3 rgb = (1.0 - ad) * S.rgb + (1.0 - as) * D.rgb + as * ad * mixColors(m, cs, cd);
    return vec4(rgb, as + ad - as * ad);
}

void main()
{
    vec4 c = texture(source, qt_TexCoord0);
    if (filterMode >= 0.0) c = blend(int(filterMode + 0.5), vec4(filterColor.rgb * filterColor.a, filterColor.a), c);
    if (radii.x >= 0.0) {
        vec2 p = qt_TexCoord0 * itemSize - itemSize * 0.5;
        float d = circle > 0.5 ? length(p) - 0.5 * min(itemSize.x, itemSize.y) : roundedBox(p, itemSize * 0.5, radii);
        c *= clamp(0.5 - d, 0.0, 1.0);
    }
    fragColor = c * qt_Opacity;
}
