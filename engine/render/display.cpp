#include "engine/render/display.h"

#include "engine/core/file_replace.h"
#include "engine/core/log.h"
#include "engine/core/sdl_library.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/detail/image_api.h"
#include "engine/render/detail/native.h"
#include "engine/render/detail/svg_api.h"
#include "engine/render/detail/texture_generation.h"
#include "engine/render/gpu_probe.h"
#include "engine/render/raster_cache.h"
#include "engine/render/renderer.h"
#include "engine/render/screen.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string_view>

namespace engine::render {
namespace {
Display* g_current = nullptr;

// SDL's software renderer rather than OpenGL in software (gpu_probe.h). SDL_RENDER_DRIVER, when set,
// still decides.
void PreferSoftwareWithoutGpu() {
    if (SDL_GetHint(SDL_HINT_RENDER_DRIVER) || !OpenGlWouldBeSoftware()) return;
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
}

// True when the user named a video driver (SDL_VIDEODRIVER): that choice stands, even a windowless one.
bool AskedForVideoDriver() {
    const char* driver = SDL_GetHint(SDL_HINT_VIDEODRIVER);
    return driver && *driver;
}

// Without a display SDL quietly picks a driver with no screen; a window there would run unseen. Returns
// that driver's name when it was SDL's own choice, nullptr otherwise.
const char* WindowlessFallback(bool asked) {
    const char* driver = SDL_GetCurrentVideoDriver();
    if (asked || !driver) return nullptr;
    for (std::string_view windowless : {"offscreen", "dummy"})
        if (windowless == driver) return driver;
    return nullptr;
}

// The smallest window the remembered size may shrink to: a quarter of the logical screen.
constexpr int kMinWindowWidth = Screen::kDefaultWidth / 4, kMinWindowHeight = Screen::kDefaultHeight / 4;
// How much of a remembered window a display must show for it to open there: enough title bar to grab.
constexpr int kVisibleWidth = 96, kVisibleHeight = 48;

// Where and how big the window opens: the remembered place when a display shows enough of it.
WindowPlacement Opening(const DisplayDef& def) {
    WindowPlacement centred{SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, def.windowWidth,
                            def.windowHeight};
    if (!def.placement) return centred;
    WindowPlacement place = *def.placement;
    place.width = std::clamp(place.width, kMinWindowWidth, 16384);
    place.height = std::clamp(place.height, kMinWindowHeight, 16384);
    SDL_Rect grab{place.x, place.y, std::min(place.width, kVisibleWidth), kVisibleHeight};
    for (int i = 0, n = SDL_GetNumVideoDisplays(); i < n; ++i) {
        SDL_Rect bounds, seen;
        if (SDL_GetDisplayUsableBounds(i, &bounds) != 0 && SDL_GetDisplayBounds(i, &bounds) != 0) continue;
        if (SDL_IntersectRect(&grab, &bounds, &seen) && seen.w * seen.h * 2 >= grab.w * grab.h) return place;
    }
    centred.width = place.width;
    centred.height = place.height;
    return centred;
}

bool IsCloseRequest(const SDL_Event& event) {
    return event.type == SDL_QUIT ||
           (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_CLOSE);
}
} // namespace

// Every SDL handle the display owns, released in reverse order of creation.
struct Display::Native {
    Uint32 subsystems = 0;
    SDL_Window* window = nullptr;
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* target = nullptr; // the logical screen a window renders into, then letterboxes
    bool targetTried = false;      // made with the first screenshot of a window
    bool presented = false;

    // The generation ends before any handle is freed, so textures that outlive the display leave
    // theirs alone. The target goes before its renderer, because destroying a renderer frees its
    // textures too.
    ~Native() {
        detail::EndRendererGeneration();
        if (target) SDL_DestroyTexture(target);
        if (renderer) SDL_DestroyRenderer(renderer);
        if (surface) SDL_FreeSurface(surface);
        if (window) SDL_DestroyWindow(window);
        if (subsystems) SDL_QuitSubSystem(subsystems);
    }
};

void Display::PreloadLibraries() {
    // Pictures an earlier start rasterised come from the disk cache: the rasteriser is mapped only if one
    // is missing.
    if (!RasterCacheHasEntries()) detail::PreloadSvg();
}

Display::Display(DisplayDef def) : def_(std::move(def)), native_(std::make_unique<Native>()) {
    const int w = Screen::kDefaultWidth, h = Screen::kDefaultHeight;
    Screen::SetSize(w, h);
    Native& n = *native_;
    if (def_.headless) {
        // The off-screen surface is made with the first frame drawn (OpenSurface), so a run that draws
        // none never opens SDL. A program that has SDL in the process already (a test posting window
        // events) gets the event queue, as a window would.
        if (SdlInProcess() && SDL_InitSubSystem(SDL_INIT_EVENTS) == 0) n.subsystems = SDL_INIT_EVENTS;
        g_current = this;
        return;
    } else {
        const bool asked = AskedForVideoDriver();
        if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
            error_ = std::string("cannot open a window (") + SDL_GetError() +
                     "); run with --headless to play without one";
            Log::Error("render: ", error_);
            return;
        }
        n.subsystems = SDL_INIT_VIDEO | SDL_INIT_EVENTS;
        if (const char* driver = WindowlessFallback(asked)) {
            error_ = std::string("cannot open a window (no display: SDL fell back to its \"") + driver +
                     "\" driver, where nobody would see the game); run with --headless to play without one";
            Log::Error("render: ", error_);
            return;
        }
        SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
        PreferSoftwareWithoutGpu();
        WindowPlacement place = Opening(def_);
        n.window = SDL_CreateWindow(def_.title.c_str(), place.x, place.y, place.width, place.height,
                                    SDL_WINDOW_RESIZABLE);
        if (!n.window) {
            error_ = std::string("cannot open a window (") + SDL_GetError() +
                     "); run with --headless to play without one";
            Log::Error("render: ", error_);
            return;
        }
        Uint32 flags = SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE;
        if (def_.vsync) flags |= SDL_RENDERER_PRESENTVSYNC;
        n.renderer = SDL_CreateRenderer(n.window, -1, flags);
        if (!n.renderer) n.renderer = SDL_CreateRenderer(n.window, -1, SDL_RENDERER_SOFTWARE);
        if (!n.renderer) {
            error_ = std::string("cannot draw into the window (") + SDL_GetError() +
                     "); run with --headless to play without one";
            Log::Error("render: ", error_);
            return;
        }
        // Letterboxes at any window size. Frames are drawn straight into the window: the logical screen
        // as a texture of its own (a frame's worth of memory, and a copy a frame) is made only for the
        // first screenshot, which must read the logical screen whatever the window's size.
        SDL_RenderSetLogicalSize(n.renderer, w, h);
    }
    StartRenderer();
    g_current = this;
}

bool Display::OpenSurface() {
    if (renderer_) return true;
    if (!def_.headless || !error_.empty()) return false;
    Native& n = *native_;
    n.surface = SDL_CreateRGBSurfaceWithFormat(0, Screen::kDefaultWidth, Screen::kDefaultHeight, 32,
                                               SDL_PIXELFORMAT_RGBA32);
    if (n.surface) n.renderer = SDL_CreateSoftwareRenderer(n.surface);
    if (!n.renderer) {
        error_ = std::string("cannot make the off-screen drawing surface: ") + SDL_GetError();
        Log::Error("render: ", error_);
        return false;
    }
    StartRenderer();
    return true;
}

void Display::StartRenderer() {
    Native& n = *native_;
    SDL_SetRenderDrawBlendMode(n.renderer, SDL_BLENDMODE_BLEND);
    detail::BeginRendererGeneration();
    renderer_ = std::make_unique<Renderer>(
        std::make_unique<Renderer::Native>(Renderer::Native{n.renderer, {}}),
        Vec2{static_cast<float>(Screen::kDefaultWidth), static_cast<float>(Screen::kDefaultHeight)});
}

// Leaves the world first so that no frame calls a half-destroyed display. A newer display stays
// current when an older one goes. The Renderer holds the SDL handle that native_ destroys, so it
// is released before it.
Display::~Display() {
    if (installed_ && World::Exists()) World::Current().RemoveSystem(this);
    if (g_current == this) g_current = nullptr;
    renderer_.reset();
    native_.reset();
}

Display* Display::Current() {
    return g_current;
}

std::optional<WindowPlacement> Display::Placement() const {
    SDL_Window* window = native_->window;
    if (!window) return std::nullopt;
    const Uint32 flags = SDL_GetWindowFlags(window);
    if (flags & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_FULLSCREEN)) return std::nullopt;
    WindowPlacement place;
    SDL_GetWindowPosition(window, &place.x, &place.y);
    SDL_GetWindowSize(window, &place.width, &place.height);
    return place;
}

bool Display::Ok() const {
    return renderer_ != nullptr || (def_.headless && error_.empty());
}

// A second call changes nothing; without a world the flag stays false, so a later call can still
// install.
void Display::Install() {
    if (installed_ || !World::Exists()) return;
    World::Current().AddSystem(this);
    installed_ = true;
}

Renderer& Display::GetRenderer() {
    OpenSurface();
    return *renderer_;
}

Renderer* Display::OpenRenderer() {
    OpenSurface();
    return renderer_.get();
}

void Display::RequestClose() {
    if (World::Exists()) World::Current().RequestQuit();
}

// Polling removes every event from the queue, and those that are not close requests are dropped.
// It must therefore stay off when another reader needs them.
void Display::BeginFrame() {
    if (pumpedElsewhere_ || !native_->subsystems) return;
    SDL_Event event;
    while (SDL_PollEvent(&event))
        if (IsCloseRequest(event)) RequestClose();
}

void Display::RenderFrame() {
    if (!OpenSurface()) return;
    renderedFrame_ = Time::FrameCount();
    Native& n = *native_;
    if (n.target) SDL_SetRenderTarget(n.renderer, n.target);
    Camera* camera = Camera::Main();
    Color bg = camera ? camera->backgroundColor : Color::Black();
    auto byte = [](float v) { return static_cast<Uint8>(std::lround(Mathf::Clamp01(v) * 255)); };
    if (n.window && !n.target) {
        // The bars around the logical screen stay black, as when the logical screen is copied in.
        SDL_SetRenderDrawColor(n.renderer, 0, 0, 0, 255);
        SDL_RenderClear(n.renderer);
        SDL_SetRenderDrawColor(n.renderer, byte(bg.r), byte(bg.g), byte(bg.b), 255);
        SDL_RenderFillRectF(n.renderer, nullptr);
    } else {
        SDL_SetRenderDrawColor(n.renderer, byte(bg.r), byte(bg.g), byte(bg.b), 255);
        SDL_RenderClear(n.renderer);
    }
    renderer_->SetViewCamera(camera);
    for (Drawable* drawable : SortedDrawables())
        drawable->Draw(*renderer_);
    rendered_ = true;
}

void Display::Render() {
    // With every_ at 60, frames 60 and 120 are due; testing every_ > 0 first avoids a modulo by
    // zero. EndFrame repeats this test, so the two must agree or a due frame goes undrawn.
    bool screenshotDue = every_ > 0 && Time::FrameCount() % static_cast<std::uint64_t>(every_) == 0;
    if (def_.headless && !def_.drawEveryFrame && !screenshotDue) return;
    RenderFrame();
}

void Display::EndFrame() {
    if (!Ok()) return;
    // Must come before presenting: without a target the pixels are read from the window's back
    // buffer, which SDL leaves undefined after a present.
    if (every_ > 0 && rendered_ && Time::FrameCount() % static_cast<std::uint64_t>(every_) == 0) {
        char name[64];
        std::snprintf(name, sizeof name, "frame_%06llu.png",
                      static_cast<unsigned long long>(Time::FrameCount()));
        Screenshot((std::filesystem::path(everyDirectory_) / name).string());
    }
    Native& n = *native_;
    if (!n.window) return;
    if (n.target) {
        // Back to the window: the black clear paints the letterbox bars, then the copy fills the
        // logical area.
        SDL_SetRenderTarget(n.renderer, nullptr);
        SDL_SetRenderDrawColor(n.renderer, 0, 0, 0, 255);
        SDL_RenderClear(n.renderer);
        SDL_RenderCopy(n.renderer, n.target, nullptr, nullptr);
    }
    SDL_RenderPresent(n.renderer);
    if (!n.presented) {
        n.presented = true;
        // Start-up benchmarks and players' bug reports time the start by this line.
        Log::Info("render: first frame presented (", SDL_GetTicks(), " ms after SDL started)");
    }
}

void Display::ScreenshotEvery(const std::string& directory, int every) {
    everyDirectory_ = directory;
    every_ = every;
    if (every > 0) {
        std::error_code ec;
        std::filesystem::create_directories(directory, ec);
        if (ec) {
            Log::Error("render: cannot create the screenshot folder ", directory, ": ", ec.message());
            ++screenshotFailures_;
        }
    }
}

std::vector<std::uint32_t> Display::ReadPixels(int& width, int& height) {
    width = height = 0;
    if (!Ok()) return {};
    Native& n = *native_;
    if (n.window && !n.target && !n.targetTried) {
        n.targetTried = true;
        n.target = SDL_CreateTexture(n.renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET,
                                     Screen::kDefaultWidth, Screen::kDefaultHeight);
        if (n.target)
            rendered_ = false; // the frame is drawn again, into the logical screen
        else
            Log::Warning("render: no render target (", SDL_GetError(), "); screenshots read the window");
    }
    if (!rendered_) RenderFrame();
    SDL_Texture* previous = SDL_GetRenderTarget(n.renderer);
    if (n.target) SDL_SetRenderTarget(n.renderer, n.target);
    int w = Screen::kDefaultWidth, h = Screen::kDefaultHeight;
    if (!n.target && n.window) SDL_GetRendererOutputSize(n.renderer, &w, &h);
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(w) * h);
    int ok = SDL_RenderReadPixels(n.renderer, nullptr, SDL_PIXELFORMAT_RGBA32, pixels.data(), w * 4);
    if (n.target) SDL_SetRenderTarget(n.renderer, previous);
    if (ok != 0) {
        Log::Error("render: cannot read the frame: ", SDL_GetError());
        return {};
    }
    width = w;
    height = h;
    return pixels;
}

bool Display::Screenshot(const std::string& file) {
    if (renderedFrame_ != Time::FrameCount()) RenderFrame(); // a frame that was skipped headless
    int w = 0, h = 0;
    std::vector<std::uint32_t> pixels = ReadPixels(w, h);
    if (pixels.empty()) {
        Log::Error("render: no screenshot written to ", file, ": nothing to read");
        return false;
    }
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), w, h, 32, w * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        Log::Error("render: no screenshot written to ", file, ": ", SDL_GetError());
        return false;
    }
    std::error_code ec;
    auto parent = std::filesystem::path(file).parent_path();
    if (!parent.empty()) std::filesystem::create_directories(parent, ec);
    // Encoded in memory first: a file's write errors then reach us, and a failure leaves no file behind.
    // A PNG is never much larger than its raw pixels.
    std::string png(pixels.size() * 4 + static_cast<std::size_t>(h) * 8 + 65536, '\0');
    SDL_RWops* memory = SDL_RWFromMem(png.data(), static_cast<int>(png.size()));
    const detail::ImageApi* image = detail::LoadImageLibrary();
    int result = image && memory ? image->SavePNG_RW(surface, memory, 0) : -1;
    Sint64 size = memory ? SDL_RWtell(memory) : -1;
    if (memory) SDL_RWclose(memory);
    SDL_FreeSurface(surface);
    if (result != 0 || size <= 0) {
        Log::Error("render: cannot write the screenshot ", file, ": ",
                   image ? IMG_GetError() : "SDL_image is not available");
        ++screenshotFailures_;
        return false;
    }
    png.resize(static_cast<std::size_t>(size));
    std::string error;
    if (!ReplaceFile(file, png, error)) {
        Log::Error("render: cannot write the screenshot ", file, ": ", error);
        ++screenshotFailures_;
        return false;
    }
    return true;
}

} // namespace engine::render
