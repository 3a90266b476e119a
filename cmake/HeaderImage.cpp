// The one source of the targets that make the test programs' shared header
// images (tests/CMakeLists.txt): the image is all they build.
