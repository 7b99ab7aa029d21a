/*
 * Forwards picture loading and PNG saving to SDL_image functions that are looked up at run time.
 * Image() opens the library on the first call and keeps the outcome, good or bad, for the rest of
 * the process; the public functions ask Ready() before using it.
 */
#include "engine/render/ImageLibrary.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <dlfcn.h>

#include <string>

namespace lf {
namespace {

struct ImageApi {
    bool ok = false;
    std::string error;
    // decltype takes only the type from the header and does not evaluate the name, so no link to
    // the library arises.
    decltype(&IMG_Init) Init = nullptr;
    decltype(&IMG_LoadSizedSVG_RW) LoadSizedSVG_RW = nullptr;
    decltype(&IMG_Load_RW) Load_RW = nullptr;
    decltype(&IMG_SavePNG) SavePNG = nullptr;
};

template <class F>
bool Bind(void* lib, const char* name, F& out) {
    out = reinterpret_cast<F>(dlsym(lib, name));
    return out != nullptr;
}

const ImageApi& Image() {
    static const ImageApi api = [] {
        ImageApi a;
        // The handle is never closed, which keeps the function pointers valid.
        void* lib = dlopen("libSDL2_image-2.0.so.0", RTLD_NOW | RTLD_LOCAL);
        if (!lib) {
            a.error = std::string("SDL_image is not available: ") + dlerror();
            return a;
        }
        a.ok = Bind(lib, "IMG_Init", a.Init) && Bind(lib, "IMG_LoadSizedSVG_RW", a.LoadSizedSVG_RW) &&
               Bind(lib, "IMG_Load_RW", a.Load_RW) && Bind(lib, "IMG_SavePNG", a.SavePNG);
        if (!a.ok) a.error = "SDL_image is too old (a function is missing)";
        else a.Init(IMG_INIT_PNG);
        return a;
    }();
    return api;
}

bool Ready() {
    const ImageApi& a = Image();
    // Set again on each failing call, since other SDL calls may have replaced the message.
    if (!a.ok) SDL_SetError("%s", a.error.c_str());
    return a.ok;
}

}  // namespace

namespace ImageLibrary {

SDL_Surface* LoadSizedSvg(SDL_RWops* rw, int w, int h) { return Ready() ? Image().LoadSizedSVG_RW(rw, w, h) : nullptr; }

SDL_Surface* Load(SDL_RWops* rw) { return Ready() ? Image().Load_RW(rw, 0) : nullptr; }

SDL_Surface* LoadFile(const std::string& path) {
    if (!Ready()) return nullptr;
    SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
    if (!rw) return nullptr;
    SDL_Surface* s = Image().Load_RW(rw, 0);
    // Load_RW was told with 0 to leave the stream open, so it is closed here whether or not the
    // load worked.
    SDL_RWclose(rw);
    return s;
}

int SavePng(SDL_Surface* surface, const std::string& path) { return Ready() ? Image().SavePNG(surface, path.c_str()) : -1; }

}  // namespace ImageLibrary
}  // namespace lf
