#version 440
// The vertex stage of the elevation shadow (ShadowItem): every shadow's parameters come with its vertices,
// so shadows of any size, corner and color share one material and draw in one batch.
layout(location = 0) in vec4 vertexCoord;
layout(location = 1) in vec2 boxPoint;   // this vertex relative to the casting box's centre, in pixels
layout(location = 2) in vec3 box;        // the box's half width, half height and corner radius
layout(location = 3) in vec4 keyLayer;   // y offset, sigma, spread, alpha
layout(location = 4) in vec4 ambientLayer;
layout(location = 5) in vec4 shadowColor; // straight (not premultiplied) rgba

layout(location = 0) out vec2 point;
layout(location = 1) flat out vec3 boxShape;
layout(location = 2) flat out vec4 key;
layout(location = 3) flat out vec4 ambient;
layout(location = 4) flat out vec4 color;

layout(std140, binding = 0) uniform buf {
    mat4 qt_Matrix;
    float qt_Opacity;
};

out gl_PerVertex { vec4 gl_Position; };

void main()
{
    point = boxPoint;
    boxShape = box;
    key = keyLayer;
    ambient = ambientLayer;
    color = shadowColor;
    gl_Position = qt_Matrix * vertexCoord;
}
