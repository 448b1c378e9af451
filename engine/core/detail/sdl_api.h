#pragma once
// Internal to engine/core: the SDL entry points the engine calls, in one table. The engine does not link
// SDL; it defines these functions itself, and each forwards through the table, which opens libSDL2 on
// the first call that needs it. A headless run that draws nothing, plays nothing and opens no window
// never maps SDL and the video and audio libraries it brings with it.
//
// Each row: when the call opens SDL (Open), or only forwards once it is open (IfOpen: asking whether a
// subsystem is running, or stopping one, needs no library when none was ever started); the return
// type; the name; the parameters; the arguments; what the call returns when SDL cannot be opened.
// A new SDL call in the engine is a new row here: the engine link fails until it has one.

#include <SDL2/SDL.h>

// clang-format off
#define INK_SDL_ENTRY_POINTS(X) \
    X(Open, int, SDL_UpperBlit, (SDL_Surface* src, const SDL_Rect* srcrect, SDL_Surface* dst, SDL_Rect* dstrect), (src, srcrect, dst, dstrect), -1) \
    X(Open, SDL_Surface*, SDL_ConvertSurfaceFormat, (SDL_Surface* src, Uint32 pixel_format, Uint32 flags), (src, pixel_format, flags), nullptr) \
    X(Open, SDL_Surface*, SDL_CreateRGBSurfaceWithFormat, (Uint32 flags, int width, int height, int depth, Uint32 format), (flags, width, height, depth, format), nullptr) \
    X(Open, SDL_Surface*, SDL_CreateRGBSurfaceWithFormatFrom, (void* pixels, int width, int height, int depth, int pitch, Uint32 format), (pixels, width, height, depth, pitch, format), nullptr) \
    X(Open, SDL_Renderer*, SDL_CreateRenderer, (SDL_Window* window, int index, Uint32 flags), (window, index, flags), nullptr) \
    X(Open, SDL_Renderer*, SDL_CreateSoftwareRenderer, (SDL_Surface* surface), (surface), nullptr) \
    X(Open, SDL_Texture*, SDL_CreateTexture, (SDL_Renderer* renderer, Uint32 format, int access, int w, int h), (renderer, format, access, w, h), nullptr) \
    X(Open, SDL_Window*, SDL_CreateWindow, (const char* title, int x, int y, int w, int h, Uint32 flags), (title, x, y, w, h, flags), nullptr) \
    X(Open, void, SDL_DestroyRenderer, (SDL_Renderer* renderer), (renderer), ) \
    X(Open, void, SDL_DestroyTexture, (SDL_Texture* texture), (texture), ) \
    X(Open, void, SDL_DestroyWindow, (SDL_Window* window), (window), ) \
    X(Open, int, SDL_FillRect, (SDL_Surface* dst, const SDL_Rect* rect, Uint32 color), (dst, rect, color), -1) \
    X(Open, void, SDL_FreeSurface, (SDL_Surface* surface), (surface), ) \
    X(Open, void, SDL_FreeWAV, (Uint8* audio_buf), (audio_buf), ) \
    X(Open, const char*, SDL_GetCurrentVideoDriver, (), (), nullptr) \
    X(Open, int, SDL_GetDisplayBounds, (int displayIndex, SDL_Rect* rect), (displayIndex, rect), -1) \
    X(Open, int, SDL_GetDisplayUsableBounds, (int displayIndex, SDL_Rect* rect), (displayIndex, rect), -1) \
    X(Open, int, SDL_GetNumVideoDisplays, (), (), -1) \
    X(Open, Uint32, SDL_GetWindowFlags, (SDL_Window* window), (window), 0) \
    X(Open, void, SDL_GetWindowPosition, (SDL_Window* window, int* x, int* y), (window, x, y), ) \
    X(Open, SDL_bool, SDL_IntersectRect, (const SDL_Rect* A, const SDL_Rect* B, SDL_Rect* result), (A, B, result), SDL_FALSE) \
    X(Open, const char*, SDL_GetError, (), (), NotOpenError()) \
    X(Open, const char*, SDL_GetHint, (const char* name), (name), nullptr) \
    X(Open, const char*, SDL_GetKeyName, (SDL_Keycode key), (key), nullptr) \
    X(Open, SDL_Texture*, SDL_GetRenderTarget, (SDL_Renderer* renderer), (renderer), nullptr) \
    X(Open, int, SDL_GetRendererOutputSize, (SDL_Renderer* renderer, int* w, int* h), (renderer, w, h), -1) \
    X(Open, Uint32, SDL_GetTicks, (), (), 0) \
    X(Open, SDL_Window*, SDL_GetWindowFromID, (Uint32 id), (id), nullptr) \
    X(Open, void, SDL_GetWindowSize, (SDL_Window* window, int* w, int* h), (window, w, h), ) \
    X(Open, void, SDL_HapticClose, (SDL_Haptic* haptic), (haptic), ) \
    X(Open, const char*, SDL_HapticName, (int device_index), (device_index), nullptr) \
    X(Open, SDL_Haptic*, SDL_HapticOpen, (int device_index), (device_index), nullptr) \
    X(Open, int, SDL_HapticRumbleInit, (SDL_Haptic* haptic), (haptic), -1) \
    X(Open, int, SDL_HapticRumblePlay, (SDL_Haptic* haptic, float strength, Uint32 length), (haptic, strength, length), -1) \
    X(Open, int, SDL_InitSubSystem, (Uint32 flags), (flags), -1) \
    X(Open, SDL_AudioSpec*, SDL_LoadWAV_RW, (SDL_RWops* src, int freesrc, SDL_AudioSpec* format, Uint8** audio_buf, Uint32* audio_len), (src, freesrc, format, audio_buf, audio_len), nullptr) \
    X(Open, SDL_RWops*, SDL_RWFromFile, (const char* file, const char* mode), (file, mode), nullptr) \
    X(Open, int, SDL_LockSurface, (SDL_Surface* surface), (surface), -1) \
    X(Open, Uint32, SDL_MapRGBA, (const SDL_PixelFormat* format, Uint8 r, Uint8 g, Uint8 b, Uint8 a), (format, r, g, b, a), 0) \
    X(Open, int, SDL_NumHaptics, (), (), 0) \
    X(Open, int, SDL_PollEvent, (SDL_Event* event), (event), 0) \
    X(IfOpen, void, SDL_QuitSubSystem, (Uint32 flags), (flags), ) \
    X(Open, SDL_RWops*, SDL_RWFromConstMem, (const void* mem, int size), (mem, size), nullptr) \
    X(Open, SDL_RWops*, SDL_RWFromMem, (void* mem, int size), (mem, size), nullptr) \
    X(Open, Sint64, SDL_RWtell, (SDL_RWops* context), (context), -1) \
    X(Open, int, SDL_RWclose, (SDL_RWops* context), (context), -1) \
    X(Open, int, SDL_RenderClear, (SDL_Renderer* renderer), (renderer), -1) \
    X(Open, int, SDL_RenderCopy, (SDL_Renderer* renderer, SDL_Texture* texture, const SDL_Rect* srcrect, const SDL_Rect* dstrect), (renderer, texture, srcrect, dstrect), -1) \
    X(Open, int, SDL_RenderCopyExF, (SDL_Renderer* renderer, SDL_Texture* texture, const SDL_Rect* srcrect, const SDL_FRect* dstrect, double angle, const SDL_FPoint* center, SDL_RendererFlip flip), (renderer, texture, srcrect, dstrect, angle, center, flip), -1) \
    X(Open, int, SDL_RenderCopyF, (SDL_Renderer* renderer, SDL_Texture* texture, const SDL_Rect* srcrect, const SDL_FRect* dstrect), (renderer, texture, srcrect, dstrect), -1) \
    X(Open, int, SDL_RenderFillRectF, (SDL_Renderer* renderer, const SDL_FRect* rect), (renderer, rect), -1) \
    X(Open, int, SDL_RenderGeometry, (SDL_Renderer* renderer, SDL_Texture* texture, const SDL_Vertex* vertices, int num_vertices, const int* indices, int num_indices), (renderer, texture, vertices, num_vertices, indices, num_indices), -1) \
    X(Open, void, SDL_RenderPresent, (SDL_Renderer* renderer), (renderer), ) \
    X(Open, int, SDL_RenderReadPixels, (SDL_Renderer* renderer, const SDL_Rect* rect, Uint32 format, void* pixels, int pitch), (renderer, rect, format, pixels, pitch), -1) \
    X(Open, int, SDL_RenderSetClipRect, (SDL_Renderer* renderer, const SDL_Rect* rect), (renderer, rect), -1) \
    X(Open, int, SDL_RenderSetLogicalSize, (SDL_Renderer* renderer, int w, int h), (renderer, w, h), -1) \
    X(Open, SDL_bool, SDL_SetHint, (const char* name, const char* value), (name, value), SDL_FALSE) \
    X(Open, int, SDL_SetRenderDrawBlendMode, (SDL_Renderer* renderer, SDL_BlendMode blendMode), (renderer, blendMode), -1) \
    X(Open, int, SDL_SetRenderDrawColor, (SDL_Renderer* renderer, Uint8 r, Uint8 g, Uint8 b, Uint8 a), (renderer, r, g, b, a), -1) \
    X(Open, int, SDL_SetRenderTarget, (SDL_Renderer* renderer, SDL_Texture* texture), (renderer, texture), -1) \
    X(Open, int, SDL_SetSurfaceBlendMode, (SDL_Surface* surface, SDL_BlendMode blendMode), (surface, blendMode), -1) \
    X(Open, int, SDL_SetTextureAlphaMod, (SDL_Texture* texture, Uint8 alpha), (texture, alpha), -1) \
    X(Open, int, SDL_SetTextureBlendMode, (SDL_Texture* texture, SDL_BlendMode blendMode), (texture, blendMode), -1) \
    X(Open, int, SDL_SetTextureColorMod, (SDL_Texture* texture, Uint8 r, Uint8 g, Uint8 b), (texture, r, g, b), -1) \
    X(Open, void, SDL_UnlockSurface, (SDL_Surface* surface), (surface), ) \
    X(Open, int, SDL_LockTexture, (SDL_Texture* texture, const SDL_Rect* rect, void** pixels, int* pitch), (texture, rect, pixels, pitch), -1) \
    X(Open, void, SDL_UnlockTexture, (SDL_Texture* texture), (texture), ) \
    X(Open, int, SDL_GetRendererInfo, (SDL_Renderer* renderer, SDL_RendererInfo* info), (renderer, info), -1) \
    X(Open, int, SDL_UpdateTexture, (SDL_Texture* texture, const SDL_Rect* rect, const void* pixels, int pitch), (texture, rect, pixels, pitch), -1) \
    X(IfOpen, Uint32, SDL_WasInit, (Uint32 flags), (flags), 0)
// clang-format on

namespace engine::detail {

/// SDL's functions, looked up together when libSDL2 is opened.
struct SdlApi {
#define INK_SDL_SLOT(when, result, name, parameters, arguments, fallback) decltype(&::name) name = nullptr;
    INK_SDL_ENTRY_POINTS(INK_SDL_SLOT)
#undef INK_SDL_SLOT
};

/// The table, opening libSDL2 on the first call; nullptr (with one error logged) when it cannot be.
const SdlApi* OpenSdl();
/// The table when libSDL2 was opened already, nullptr otherwise; never opens it.
const SdlApi* OpenedSdl();

} // namespace engine::detail
