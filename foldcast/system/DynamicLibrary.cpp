#include "foldcast/system/DynamicLibrary.h"

#include <dlfcn.h>

namespace foldcast::system {

void* openLibrary(const char* path) { return dlopen(path, RTLD_NOW | RTLD_GLOBAL); }

void* findSymbol(void* library, const char* name) { return library ? dlsym(library, name) : nullptr; }

void* findClass(const char* name) {
    using GetClass = void* (*)(const char*);
    auto getClass = reinterpret_cast<GetClass>(dlsym(RTLD_DEFAULT, "objc_getClass"));
    return getClass ? getClass(name) : nullptr;
}

}  // namespace foldcast::system
