#pragma once

namespace foldcast::system {

// Thin wrappers over the dynamic loader. Libraries stay loaded for the life of
// the process, as the platform's frameworks expect.
void* openLibrary(const char* path);
void* findSymbol(void* library, const char* name);

// A class of the Objective-C runtime by name, when the process has one.
void* findClass(const char* name);

}  // namespace foldcast::system
