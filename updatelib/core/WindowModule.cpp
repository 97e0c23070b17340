/*
 * Finds the optional window module and the program's folders. loadWindowModule opens the module
 * from the folder holding this library, and only when a display variable is set. Either returned
 * function stays null when its symbol is missing. programFolder reads /proc/self/exe and falls
 * back to the current folder.
 */
#include "updatelib/core/WindowModule.h"

#include <climits>
#include <cstdlib>
#include <dlfcn.h>
#include <string>
#include <unistd.h>

namespace telvora {
namespace {

bool displayPresent() {
    for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
        const char *value = std::getenv(name);
        if (value && *value) return true;
    }
    return false;
}

std::string folderOfThisLibrary() {
    Dl_info info{};
    // dladdr on a function of this library gives the path of the shared object it was loaded from.
    if (!dladdr(reinterpret_cast<void *>(&loadWindowModule), &info) || !info.dli_fname) return {};
    const std::string path = info.dli_fname;
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::string withSlash(std::string folder) {
    if (folder.empty() || folder.back() != '/') folder += '/';
    return folder;
}

}  // namespace

WindowModule loadWindowModule() {
    WindowModule module;
    if (!displayPresent()) return module;
    // Qt stays loaded once started: the module is never unloaded.
    void *handle = dlopen((folderOfThisLibrary() + kWindowModuleName).c_str(), RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
    if (!handle) return module;
    module.run = reinterpret_cast<TelvoraWindowRunFn>(dlsym(handle, "telvoraWindowRun"));
    module.about = reinterpret_cast<TelvoraWindowAboutFn>(dlsym(handle, "telvoraWindowAbout"));
    return module;
}

std::string programFolder() {
    char path[PATH_MAX] = {};
    // readlink adds no terminator, so the length it returns sets the end of the string.
    const ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
    if (length <= 0) return currentFolder();
    const std::string exe(path, static_cast<std::size_t>(length));
    return exe.substr(0, exe.rfind('/') + 1);
}

std::string currentFolder() {
    char path[PATH_MAX] = {};
    return withSlash(getcwd(path, sizeof path) ? std::string(path) : std::string("."));
}

}  // namespace telvora
