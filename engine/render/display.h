#pragma once
// The game's display: a window (540×960 logical portrait, resizable, letterboxed, vsync when available)
// or, headless, a software renderer into an off-screen surface of the same size. It is a frame-loop
// system: Render() clears to the main camera's background colour and draws every enlisted Drawable in
// sorted order; EndFrame() presents the window. Screenshots are PNG files of the logical screen.
//
//   engine::render::Display display({.headless = options.headless});
//   if (!display.Ok()) { std::cerr << display.Error() << "\n"; return 1; }   // mentions --headless
//   display.Install();                      // adds it to the current world
//   ... run frames ...
//   display.Screenshot("shot.png");         // the last rendered frame
//
// Window close requests the world to quit.

#include "engine/core/system.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine::render {

class Renderer;

/// A window's place on the desktop: its top-left corner in desktop coordinates and its size.
struct WindowPlacement {
    int x = 0, y = 0;
    int width = 540, height = 960;
    bool operator==(const WindowPlacement&) const = default;
};

/// How the display opens.
struct DisplayDef {
    bool headless = true; // off-screen software surface, no window
    std::string title = "Inkguard";
    int windowWidth = 540; // initial window size (the logical screen stays 540×960)
    int windowHeight = 960;
    /// Where the window opens (a remembered place); unset: centred at windowWidth×windowHeight. A place
    /// that no connected display shows enough of opens centred instead, at the remembered size.
    std::optional<WindowPlacement> placement;
    bool vsync = true;
    /// Headless only: draw every frame (true) or only the frames a screenshot needs (false), which
    /// keeps long automation runs from paying for pictures nobody looks at.
    bool drawEveryFrame = true;
};

/// The window or off-screen surface, and the system that draws into it.
class Display final : public System {
public:
    explicit Display(DisplayDef def = {});
    ~Display() override;
    Display(const Display&) = delete;
    Display& operator=(const Display&) = delete;

    /// The display that exists now, or nullptr.
    static Display* Current();
    /// Starts mapping the picture libraries (librsvg, cairo) on a worker thread, so that the first frame
    /// of a window does not wait for them; nothing when the raster cache has entries (set it first).
    static void PreloadLibraries();

    /// True when the window or surface is usable.
    bool Ok() const;
    /// Why opening failed ("" when Ok).
    const std::string& Error() const { return error_; }
    /// True for the off-screen software target.
    bool Headless() const { return def_.headless; }
    /// Where the window is now; nullopt headless, when no window opened, or while it is minimised or full
    /// screen (no place worth opening at next time).
    std::optional<WindowPlacement> Placement() const;
    /// Adds the display to the current world's systems (removed again when it is destroyed).
    void Install();

    /// Writes the last rendered frame as a PNG of the logical screen; false (with an error log) on failure.
    bool Screenshot(const std::string& file);
    /// Writes a PNG every `every` frames into `directory` as frame_000060.png etc. (0 turns it off).
    void ScreenshotEvery(const std::string& directory, int every);
    /// Screenshots (single or periodic) that could not be written so far; each logged an error.
    int ScreenshotFailures() const { return screenshotFailures_; }
    /// Draws one frame now (Render without presenting); tests and tools use it.
    void RenderFrame();
    /// Reads the last rendered frame as RGBA8 rows, top row first; empty on failure.
    std::vector<std::uint32_t> ReadPixels(int& width, int& height);

    /// The drawing facade of this display.
    Renderer& GetRenderer();
    /// The window is asked to close (its close button, or the system's quit request): the world quits.
    void RequestClose();
    /// Tells the display someone else pumps the window's events (the input system), so it does not.
    void SetEventsPumpedElsewhere(bool elsewhere) { pumpedElsewhere_ = elsewhere; }

    void BeginFrame() override;
    void Render() override;
    void EndFrame() override;

private:
    struct Native;
    DisplayDef def_;
    std::unique_ptr<Native> native_;
    std::unique_ptr<Renderer> renderer_;
    std::string error_;
    std::string everyDirectory_;
    int every_ = 0;
    int screenshotFailures_ = 0;
    bool installed_ = false;
    bool pumpedElsewhere_ = false;
    bool rendered_ = false;
    std::uint64_t renderedFrame_ = ~std::uint64_t{0};
};

} // namespace engine::render
