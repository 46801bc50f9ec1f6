#version 440
// The vertex stage of an elevated rounded box (shadow_node.h): every box's parameters come with its
// vertices, so boxes of any size, corner and color share one material and draw in one batch. Location 7
// is left to the z order of merged batches.
layout(location = 0) in vec4 vertexCoord;
layout(location = 1) in vec2 boxPoint;    // this vertex relative to the box's centre, in pixels
layout(location = 2) in vec4 box;         // the box's half width, half height, corner radius, outline width
layout(location = 3) in vec4 keyLayer;    // y offset, sigma, spread, alpha
layout(location = 4) in vec4 ambientLayer;
layout(location = 5) in vec4 shadowColor; // straight (not premultiplied) rgba
layout(location = 6) in vec4 fillColor;   // premultiplied rgba
layout(location = 8) in vec4 outlineColor; // premultiplied rgba

layout(location = 0) out vec2 point;
layout(location = 1) flat out vec4 boxShape;
layout(location = 2) flat out vec4 key;
layout(location = 3) flat out vec4 ambient;
layout(location = 4) flat out vec4 color;
layout(location = 5) flat out vec4 fill;
layout(location = 6) flat out vec4 outline;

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
    fill = fillColor;
    outline = outlineColor;
    gl_Position = qt_Matrix * vertexCoord;
}
