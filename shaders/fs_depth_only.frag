#version 450
// For draws that lay down depth alone in a pass with a colour target (its
// writes are masked off).
void main() {}
