#version 450
// Not drawn yet: every vertex lands outside the view, so it draws nothing.
void main() { gl_Position = vec4(2.0, 2.0, 2.0, 1.0); }
