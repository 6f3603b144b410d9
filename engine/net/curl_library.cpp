/*
 * Loads the system's libcurl at run time and fills a table of function pointers through which the
 * web code calls it. The first Get() runs Open(), which opens the library, binds the symbols and
 * then runs the global setup, in that order because the setup is itself called through the table.
 * The outcome, a table or null, is kept for the rest of the process, so a failed load is not tried
 * again.
 */
#include "engine/net/curl_library.h"

#include <dlfcn.h>

#include <cstring>
#include <string>

#include "engine/log/log.h"

namespace engine {

namespace {

// libcurl's ABI has been version 4 for two decades; found on the system's
// library path only.
constexpr const char* kSoname = "libcurl.so.4";

template <class Fn>
bool Bind(void* handle, const char* name, Fn& out) {
    void* symbol = dlsym(handle, name);
    if (!symbol) return false;
    static_assert(sizeof(out) == sizeof(symbol));
    std::memcpy(&out, &symbol, sizeof(out));  // an object pointer to a function pointer
    return true;
}

const CurlLibrary* Open() {
    void* handle = dlopen(kSoname, RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        const char* why = dlerror();
        Log::Error(std::string("Web requests: cannot open ") + kSoname + ": " + (why ? why : "unknown"));
        return nullptr;
    }
    static CurlLibrary lib;
    // The chain stops at the first missing symbol and leaves the later members null; callers don't
    // see such a half-filled table, because Open then returns null.
    const bool bound =
        Bind(handle, "curl_global_init", lib.global_init) && Bind(handle, "curl_easy_init", lib.easy_init) &&
        Bind(handle, "curl_easy_setopt", lib.easy_setopt) &&
        Bind(handle, "curl_easy_getinfo", lib.easy_getinfo) &&
        Bind(handle, "curl_easy_strerror", lib.easy_strerror) &&
        Bind(handle, "curl_easy_cleanup", lib.easy_cleanup) && Bind(handle, "curl_multi_init", lib.multi_init) &&
        Bind(handle, "curl_multi_add_handle", lib.multi_add_handle) &&
        Bind(handle, "curl_multi_remove_handle", lib.multi_remove_handle) &&
        Bind(handle, "curl_multi_perform", lib.multi_perform) &&
        Bind(handle, "curl_multi_info_read", lib.multi_info_read) &&
        Bind(handle, "curl_multi_poll", lib.multi_poll) &&
        Bind(handle, "curl_multi_wakeup", lib.multi_wakeup) &&
        Bind(handle, "curl_multi_cleanup", lib.multi_cleanup);
    if (!bound) {
        Log::Error(std::string("Web requests: ") + kSoname + " lacks a function this program calls");
        dlclose(handle);
        return nullptr;
    }
    if (lib.global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
        Log::Error("Web requests: libcurl could not be set up");
        return nullptr;  // kept open: it may hold what it set up
    }
    return &lib;  // kept open for the rest of the run
}

}  // namespace

const CurlLibrary* CurlLibrary::Get() {
    // The language runs this initialiser once, even when several threads arrive together.
    static const CurlLibrary* const lib = Open();
    return lib;
}

}  // namespace engine
