#version 450
// Not shaded yet: writes nothing.
layout(location = 0) out vec4 o_color;

void main() { discard; }
