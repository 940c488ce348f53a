// The SDL2 frame loop: events to the engine's input, the shared frame driver's step, a display
// list that changed drawn onto the canvas, and the canvas shown letterboxed in the window.
#include "platform/sdl/sdl_game.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <time.h>

#include <algorithm>
#include <bitset>
#include <chrono>
#include <cmath>
#include <map>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include "core/text.h"
#include "engine/frame_driver.h"
#include "engine/frame_pacing.h"
#include "platform/desktop/output_file.h"
#include "platform/sdl/display_list_painter.h"
#include "platform/sdl/font_file.h"
#include "platform/sdl/letterbox.h"
#include "platform/sdl/png_encoding.h"
#include "platform/sdl/sdl_audio_device.h"
#include "platform/sdl/sdl_resources.h"
#include "platform/sdl/stderr_log.h"

namespace torva {
namespace {

// SDL and its image and font libraries, started together and stopped in reverse.
class SdlLibraries {
 public:
  // A destructor does not run for an object whose constructor threw, so each failing step stops
  // what was started before it. The library's reason is copied first, as shutting down may clear
  // it.
  explicit SdlLibraries(bool video) {
    if (SDL_Init(SDL_INIT_EVENTS | (video ? SDL_INIT_VIDEO : 0)) != 0)
      throw std::runtime_error(std::string("Cannot start SDL") + (video ? " video" : "") + ": " +
                               SDL_GetError() +
                               (video ? " (no display? set SDL_VIDEODRIVER=offscreen)" : ""));
    // IMG_Init returns the formats that are ready, so the PNG bit is tested rather than a zero
    // result.
    if ((IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) == 0) {
      const std::string why = IMG_GetError();
      SDL_Quit();
      throw std::runtime_error("Cannot start SDL_image for PNG files: " + why);
    }
    if (TTF_Init() != 0) {
      const std::string why = TTF_GetError();
      IMG_Quit();
      SDL_Quit();
      throw std::runtime_error("Cannot start SDL_ttf: " + why);
    }
  }
  ~SdlLibraries() {
    TTF_Quit();
    IMG_Quit();
    SDL_Quit();
  }
  SdlLibraries(const SdlLibraries&) = delete;
  SdlLibraries& operator=(const SdlLibraries&) = delete;
};

struct WindowDeleter {
  void operator()(SDL_Window* w) const { SDL_DestroyWindow(w); }
};
struct RendererDeleter {
  void operator()(SDL_Renderer* r) const { SDL_DestroyRenderer(r); }
};
struct TextureDeleter {
  void operator()(SDL_Texture* t) const { SDL_DestroyTexture(t); }
};
struct SurfaceDeleter {
  void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
struct ControllerDeleter {
  void operator()(SDL_GameController* c) const { SDL_GameControllerClose(c); }
};

// Digits come from arithmetic on consecutive key codes, so Key's values 0 to 9 have to be the
// digits: SDLK_5 gives 5, and keypad 3 gives Digit1 + 2. Keypad 0 has its own case because SDL
// numbers it after keypad 9.
std::optional<Key> KeyOf(SDL_Keycode code, Uint16 modifiers) {
  if (code >= SDLK_0 && code <= SDLK_9) return static_cast<Key>(code - SDLK_0);
  if (code >= SDLK_KP_1 && code <= SDLK_KP_9)
    return static_cast<Key>(static_cast<int>(Key::Digit1) + (code - SDLK_KP_1));
  switch (code) {
    case SDLK_KP_0:
      return Key::Digit0;
    case SDLK_END:
      return Key::End;
    case SDLK_ESCAPE:
    case SDLK_AC_BACK:
      return Key::Back;
    case SDLK_TAB:
      return (modifiers & KMOD_SHIFT) != 0 ? Key::ShiftTab : Key::Tab;
    case SDLK_LEFT:
      return Key::Left;
    case SDLK_RIGHT:
      return Key::Right;
    case SDLK_UP:
      return Key::Up;
    case SDLK_DOWN:
      return Key::Down;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      return Key::Enter;
    case SDLK_SPACE:
      return Key::Space;
    case SDLK_PAGEUP:
      return Key::PageUp;
    case SDLK_PAGEDOWN:
      return Key::PageDown;
    case SDLK_HOME:
      return Key::Home;
    default:
      return std::nullopt;
  }
}

// A game controller stands in for the keys: the d-pad for the arrows, A for Enter, B for Back,
// the shoulder buttons for Shift+Tab and Tab.
std::optional<Key> KeyOf(SDL_GameControllerButton button) {
  switch (button) {
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
      return Key::Left;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
      return Key::Right;
    case SDL_CONTROLLER_BUTTON_DPAD_UP:
      return Key::Up;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
      return Key::Down;
    case SDL_CONTROLLER_BUTTON_A:
      return Key::Enter;
    case SDL_CONTROLLER_BUTTON_B:
      return Key::Back;
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
      return Key::ShiftTab;
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
      return Key::Tab;
    default:
      return std::nullopt;
  }
}

// The key a key press or a controller's button press gives; none for other events.
std::optional<Key> KeyOfEvent(const SDL_Event& e) {
  // Repeats give no key, matching Handle, so that a held key neither acts again nor holds back
  // other events in HandleEvents.
  if (e.type == SDL_KEYDOWN && e.key.repeat == 0) return KeyOf(e.key.keysym.sym, e.key.keysym.mod);
  if (e.type == SDL_CONTROLLERBUTTONDOWN)
    return KeyOf(static_cast<SDL_GameControllerButton>(e.cbutton.button));
  return std::nullopt;
}

// Screen pixels one notch of a mouse wheel scrolls: about half a row of the level list.
constexpr float kWheelNotchPixels = 120;

// Events that press or release the pointer: one of them per frame, so a quick click (down and up
// between two frames) is still seen as a press and then a release.
bool ChangesPointer(const SDL_Event& e) {
  switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      // SDL can also report a touch as a mouse event under SDL_TOUCH_MOUSEID. Handle ignores
      // those, so they must not use up the frame's one pointer change.
      return e.button.button == SDL_BUTTON_LEFT && e.button.which != SDL_TOUCH_MOUSEID;
    case SDL_FINGERDOWN:
    case SDL_FINGERUP:
      return true;
    default:
      return false;
  }
}

// Whether what the window showed is gone or moved, so the next frame is drawn whatever it shows.
bool LosesPicture(const SDL_Event& e) {
  // After such a reset the canvas texture's contents may be lost, so showing it again is not
  // enough: it has to be repainted.
  if (e.type == SDL_RENDER_TARGETS_RESET || e.type == SDL_RENDER_DEVICE_RESET) return true;
  if (e.type != SDL_WINDOWEVENT) return false;
  switch (e.window.event) {
    case SDL_WINDOWEVENT_SHOWN:
    case SDL_WINDOWEVENT_EXPOSED:
    case SDL_WINDOWEVENT_RESIZED:
    case SDL_WINDOWEVENT_SIZE_CHANGED:
    case SDL_WINDOWEVENT_MAXIMIZED:
    case SDL_WINDOWEVENT_RESTORED:
      return true;
    default:
      return false;
  }
}

// The process's CPU time in milliseconds, for the benchmark's split of a frame.
double CpuMilliseconds() {
  // Counts the processor time of all the process's threads, not elapsed time, so sleeping or
  // waiting for vsync adds nothing.
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

}  // namespace

// The order of the members matters: they are destroyed in reverse, so textures go before the
// renderer, the renderer before its window or surface, and SDL's libraries after every SDL object
// here.
struct SdlGame::Impl {
  SdlGameOptions options;
  StderrLog log;
  std::optional<SdlLibraries> libraries;
  // Closed before SDL stops; by joystick instance, as their removal names them.
  std::map<SDL_JoystickID, std::unique_ptr<SDL_GameController, ControllerDeleter>> controllers;
  std::unique_ptr<SDL_Window, WindowDeleter> window;
  std::unique_ptr<SDL_Surface, SurfaceDeleter> surface;  // the canvas when off-screen
  std::unique_ptr<SDL_Renderer, RendererDeleter> renderer;
  std::unique_ptr<SDL_Texture, TextureDeleter> canvas;  // the canvas when in a window
  std::unique_ptr<DisplayListPainter> painter;
  std::unique_ptr<SdlResources> resources;
  std::unique_ptr<SdlAudioDevice> audio;
  std::unique_ptr<Engine> engine;
  std::unique_ptr<FrameDriver> driver;

  // The canvas's size in pixels, taken from the platform once at construction; resizing the window
  // does not change it.
  ScreenSize screen;
  // Set by the first Draw; until then SaveScreenshot has to draw for itself.
  bool drawn = false;
  FrameCost last_frame;
  bool paused = false;
  // Kept between events because a motion event is passed to the input together with the button's
  // state.
  bool mouse_held = false;
  // The fingers now down; their number is the touch count given to the input.
  std::set<SDL_FingerID> fingers;
  // The finger that moves the pointer; the others just add to the touch count.
  std::optional<SDL_FingerID> primary_finger;
  // Events already taken off SDL's queue but held for the next frame, in the order they arrived.
  std::vector<SDL_Event> deferred;

  // The options, the screen size and the font are checked before SDL starts, so a bad set-up fails
  // without opening a window. If a later step throws, the destructor below does not run, and the
  // members built so far are released in reverse order.
  explicit Impl(SdlGameOptions o) : options(std::move(o)) {
    if (options.store == nullptr) throw std::invalid_argument("SdlGame: no key-value store");
    if (options.platform == nullptr) throw std::invalid_argument("SdlGame: no platform");
    screen = options.platform->screen_size();
    if (screen.width <= 0 || screen.height <= 0)
      throw std::invalid_argument("SdlGame: the platform's screen has no area");
    const std::filesystem::path font = FindFontFile(options.environment);

    libraries.emplace(!options.offscreen);
    // Without controllers the game still plays; SDL then reports none being plugged in.
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0)
      log.Warning(std::string("No game controllers: ") + SDL_GetError());
    // SDL reads this hint when a texture is created, so it is set before the canvas and before the
    // painter exists.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    if (options.offscreen) {
      surface.reset(SDL_CreateRGBSurfaceWithFormat(0, screen.width, screen.height, 32,
                                                   SDL_PIXELFORMAT_RGBA32));
      if (surface == nullptr)
        throw std::runtime_error(std::string("Cannot make the off-screen canvas: ") +
                                 SDL_GetError());
      // The software renderer draws straight into the surface. In this mode canvas stays null,
      // which Draw and SaveScreenshot rely on to mean the renderer's own target.
      renderer.reset(SDL_CreateSoftwareRenderer(surface.get()));
    } else {
      window.reset(SDL_CreateWindow("Torva", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                    std::max(1, options.window_width),
                                    std::max(1, options.window_height),
                                    SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI));
      if (window == nullptr)
        throw std::runtime_error(std::string("Cannot open the game's window: ") + SDL_GetError());
      renderer.reset(SDL_CreateRenderer(
          window.get(), -1,
          SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC | SDL_RENDERER_TARGETTEXTURE));
      // No graphics card (a virtual display): the software renderer draws the same picture.
      if (renderer == nullptr)
        renderer.reset(SDL_CreateRenderer(window.get(), -1, SDL_RENDERER_TARGETTEXTURE));
    }
    if (renderer == nullptr)
      throw std::runtime_error(std::string("Cannot make SDL's renderer: ") + SDL_GetError());
    // In a window the picture is first drawn into a texture of the canvas's size, then scaled to
    // the window in one copy, so painting does not depend on the window's size.
    if (!options.offscreen) {
      canvas.reset(SDL_CreateTexture(renderer.get(), SDL_PIXELFORMAT_RGBA8888,
                                     SDL_TEXTUREACCESS_TARGET, screen.width, screen.height));
      if (canvas == nullptr)
        throw std::runtime_error(std::string("Cannot make the canvas texture: ") + SDL_GetError());
    }

    painter = std::make_unique<DisplayListPainter>(*renderer, options.resources_root / "Sprites",
                                                   font, log);
    // The callback looks up painter when it is called, so a painter must exist whenever an image's
    // size is asked for.
    resources = std::make_unique<SdlResources>(
        options.resources_root,
        [this](const std::filesystem::path& file) { return painter->ImageSize(file); }, log);
    audio = std::make_unique<SdlAudioDevice>(log);
    // Built after the resources and the audio device, since it is handed both.
    engine = std::make_unique<Engine>(
        Services{*options.store, *resources, *audio, log, *options.platform}, options.engine);
    driver = std::make_unique<FrameDriver>(*engine);
  }

  ~Impl() {
    // The game's objects first: they hold players and read services to the end.
    controllers.clear();
    // The driver works on the engine and the engine on the audio device, so they go in that order.
    // The painter follows while its renderer still exists; the remaining members are released
    // after this body.
    driver.reset();
    engine.reset();
    audio.reset();
    painter.reset();
  }

  // The window's size in the units of its events (points, which differ from pixels on a
  // high-density screen).
  std::pair<float, float> WindowSize() const {
    // Off-screen there is no window to ask, so the size in the options stands in for it;
    // ResizeWindow keeps that up to date.
    if (window == nullptr)
      return {static_cast<float>(options.window_width), static_cast<float>(options.window_height)};
    int w = 0, h = 0;
    SDL_GetWindowSize(window.get(), &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
  }

  // Worked out afresh at each call, so a resize needs no cached box put right. A 500 x 1000 canvas
  // in a 1000 x 1000 window gives a box 500 wide starting at x 250, with bars on both sides.
  Letterbox Box() const {
    const auto [w, h] = WindowSize();
    return Letterbox::Fit(w, h, static_cast<float>(screen.width),
                          static_cast<float>(screen.height));
  }

  // Takes window units, as SDL's mouse events give them. The result is not clamped: a point in the
  // bars lies outside the canvas.
  Vector2 ToCanvas(float x, float y) const {
    return Box().WindowToCanvas({x, y}, static_cast<float>(screen.height));
  }

  // Losing focus and entering the background may both ask for a pause; the engine hears of a
  // change of state, not of each request.
  void Pause(bool pause) {
    if (pause == paused) return;
    paused = pause;
    engine->SetApplicationPaused(pause);
  }

  void Quit() {
    if (!engine->quit_requested()) engine->Quit();
  }

  // Applies one event at once, so the order of calls is the order the input sees. HandleEvents
  // decides which events may share a frame; calling this directly could merge a press and its
  // release.
  void Handle(const SDL_Event& e) {
    Input& input = engine->input();
    if (LosesPicture(e)) driver->Invalidate();
    switch (e.type) {
      case SDL_QUIT:
        Quit();
        break;
      case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) Pause(true);
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) Pause(false);
        if (e.window.event == SDL_WINDOWEVENT_CLOSE) Quit();
        break;
      case SDL_APP_WILLENTERBACKGROUND:
        Pause(true);
        break;
      case SDL_APP_DIDENTERFOREGROUND:
        Pause(false);
        break;
      case SDL_MOUSEMOTION:
        if (e.motion.which == SDL_TOUCH_MOUSEID) break;  // a finger, seen as itself
        input.SetPointer(ToCanvas(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)),
                         mouse_held);
        break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP:
        if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
        mouse_held = e.type == SDL_MOUSEBUTTONDOWN;
        input.SetPointer(ToCanvas(static_cast<float>(e.button.x), static_cast<float>(e.button.y)),
                         mouse_held);
        // The held button is the mouse's one finger, as the game's touch checks expect.
        input.SetTouchCount(mouse_held ? 1 : 0);
        break;
      case SDL_FINGERDOWN:
      case SDL_FINGERMOTION:
      case SDL_FINGERUP: {
        const bool up = e.type == SDL_FINGERUP;
        // The first finger leads, and lifting it does not pass the lead to one already down. With
        // A and B down, lifting A releases the pointer and leaves a count of 1; B's moves are then
        // ignored, and the next new finger C takes the lead.
        if (e.type == SDL_FINGERDOWN) {
          fingers.insert(e.tfinger.fingerId);
          if (!primary_finger) primary_finger = e.tfinger.fingerId;
        }
        // Removed before the count is reported below, so lifting the last finger gives 0.
        if (up) fingers.erase(e.tfinger.fingerId);
        if (primary_finger == e.tfinger.fingerId) {
          const auto [w, h] = WindowSize();
          // Touch positions are fractions of the window, so they are scaled to window units first:
          // 0.5 across an 800-wide window is 400. On release the position is still set, with the
          // pointer up.
          input.SetPointer(ToCanvas(e.tfinger.x * w, e.tfinger.y * h), !up);
          if (up) primary_finger.reset();
        }
        input.SetTouchCount(static_cast<int>(fingers.size()));
        break;
      }
      case SDL_KEYDOWN:
        if (e.key.repeat != 0) break;
        if (const auto key = KeyOf(e.key.keysym.sym, e.key.keysym.mod)) input.PressKey(*key);
        break;
      case SDL_MOUSEWHEEL: {
        // SDL's y grows away from the player (up a page); a touchpad gives fractions of notches.
        const float notches =
            e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? e.wheel.preciseY : -e.wheel.preciseY;
        // In the normal direction a notch towards the player has preciseY -1 and scrolls by +120;
        // a quarter notch the other way scrolls by -30.
        input.AddScroll(notches * kWheelNotchPixels);
        break;
      }
      case SDL_CONTROLLERDEVICEADDED:
        // SDL sends button events for opened controllers, so each is opened as it arrives. Here
        // which is a device index, while the removal event carries the instance id; storing by
        // instance id lets the removal find it.
        if (SDL_GameController* c = SDL_GameControllerOpen(e.cdevice.which)) {
          const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c));
          controllers[id].reset(c);
        }
        break;
      case SDL_CONTROLLERDEVICEREMOVED:
        controllers.erase(e.cdevice.which);
        break;
      case SDL_CONTROLLERBUTTONDOWN:
        if (const auto key = KeyOf(static_cast<SDL_GameControllerButton>(e.cbutton.button)))
          input.PressKey(*key);
        break;
      default:
        break;
    }
  }

  // Handles what one frame may see and keeps the rest. A click whose press and release arrive
  // together is split: this frame handles the press, the next one the release.
  void HandleEvents() {
    // Events held from the last frame go ahead of newly polled ones. The clear puts the moved-from
    // vector into a known empty state.
    std::vector<SDL_Event> events = std::move(deferred);
    deferred.clear();
    SDL_Event e;
    while (SDL_PollEvent(&e) != 0) events.push_back(e);
    // Both records start empty each frame, so the first event in line is handled whatever it is
    // and held events cannot get stuck.
    bool changed = false;
    std::bitset<kKeyCount> pressed;
    for (const SDL_Event& event : events) {
      // A frame sees a key go down once: a second press of it (a quick double Tab) waits for
      // the next frame, as a second pointer change does.
      const std::optional<Key> key = KeyOfEvent(event);
      // Once one event is held, all later ones are held too. Otherwise a motion that came after a
      // held release would be applied before it, as a drag.
      if (!deferred.empty() || (changed && ChangesPointer(event)) ||
          (key && pressed.test(static_cast<int>(*key)))) {
        deferred.push_back(event);
        continue;
      }
      Handle(event);
      changed = changed || ChangesPointer(event);
      if (key) pressed.set(static_cast<int>(*key));
    }
  }

  // Paints the display list onto the canvas, then in a window copies the canvas into its
  // letterbox. Off-screen, canvas is null and the first target is already the surface, so the
  // second stage is skipped.
  void Draw() {
    SDL_Renderer* r = renderer.get();
    SDL_SetRenderTarget(r, canvas.get());
    SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
    SDL_RenderClear(r);
    painter->Paint(engine->display_list(), screen.width, screen.height);
    if (canvas != nullptr) {
      SDL_SetRenderTarget(r, nullptr);
      SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
      // Clears the whole window to black; what the copy below leaves uncovered becomes the bars.
      SDL_RenderClear(r);
      int w = 0, h = 0;
      // Asks for pixels, not the points Box works in: on a high-density screen an 800 x 600 window
      // may have 1600 x 1200 pixels to fill.
      SDL_GetRendererOutputSize(r, &w, &h);
      const Letterbox box =
          Letterbox::Fit(static_cast<float>(w), static_cast<float>(h),
                         static_cast<float>(screen.width), static_cast<float>(screen.height));
      const SDL_FRect dst{box.x, box.y, box.width, box.height};
      SDL_RenderCopyF(r, canvas.get(), nullptr, &dst);
    }
    SDL_RenderPresent(r);
    drawn = true;
  }

  // Events come first so that the step sees this frame's input. When the step reports nothing to
  // paint, drawing and presenting are skipped and the last picture stays up.
  void Frame(double seconds) {
    const double began = CpuMilliseconds();
    HandleEvents();
    last_frame.painted = driver->Step(seconds);
    const double stepped = CpuMilliseconds();
    last_frame.step_ms = stepped - began;
    // Reset before the early return, so an unpainted frame does not show the cost of an earlier
    // one.
    last_frame.paint_ms = 0;
    if (!last_frame.painted) return;
    Draw();
    last_frame.paint_ms = CpuMilliseconds() - stepped;
  }
};

SdlGame::SdlGame(SdlGameOptions options) : impl_(std::make_unique<Impl>(std::move(options))) {}

// Defaulted here, where Impl is a complete type and can be destroyed.
SdlGame::~SdlGame() = default;

Engine& SdlGame::engine() {
  return *impl_->engine;
}

Log& SdlGame::log() {
  return impl_->log;
}

bool SdlGame::audible() const {
  return impl_->audio->audible();
}

Vector2 SdlGame::window_size() const {
  const auto [w, h] = impl_->WindowSize();
  return {w, h};
}

// The options are updated in both modes, but WindowSize reads them just when there is no window;
// otherwise it asks SDL for the actual size.
void SdlGame::ResizeWindow(int width, int height) {
  if (width < 1 || height < 1)
    throw std::invalid_argument("SdlGame::ResizeWindow: the size must be at least 1 x 1");
  impl_->options.window_width = width;
  impl_->options.window_height = height;
  if (impl_->window != nullptr) SDL_SetWindowSize(impl_->window.get(), width, height);
}

// The reverse of the mapping applied to pointer events, so a mouse event pushed at the returned
// point arrives at this canvas point, give or take the rounding to whole window units.
Vector2 SdlGame::WindowPointOfCanvas(Vector2 canvas) const {
  return impl_->Box().CanvasToWindow(canvas, static_cast<float>(impl_->screen.height));
}

void SdlGame::Boot(std::string_view scene) {
  impl_->engine->BootScene(scene);
}

// Each frame is given the time since the previous one began. The first gets next to nothing, and
// time spent asleep counts towards the frame that follows.
int SdlGame::Run() {
  using Clock = std::chrono::steady_clock;
  const auto seconds = [](Clock::duration d) { return std::chrono::duration<double>(d).count(); };
  Clock::time_point last = Clock::now();
  while (!impl_->engine->quit_requested()) {
    const Clock::time_point began = Clock::now();
    impl_->Frame(seconds(began - last));
    // Taken from the start of the frame, not its end, so the time the frame itself took is part of
    // the next step.
    last = began;
    // Held to 60 frames a second where the present does not wait for vsync; at rest (and no
    // press left for the next frame), asleep until an event or the engine's next timed wait.
    const bool rest = impl_->driver->unchanged() && impl_->deferred.empty();
    // Held events have already left SDL's queue, so a wait on that queue would not wake for them;
    // this is why rest also asks for deferred to be empty.
    const FramePacing pacing =
        FramePacing::After(seconds(Clock::now() - began), rest, impl_->engine->IdleSeconds());
    if (pacing.hold > 0) std::this_thread::sleep_for(std::chrono::duration<double>(pacing.hold));
    // The null pointer leaves the waking event on the queue for HandleEvents. Milliseconds are
    // rounded up: 0.0004 s becomes 1, where 0 would return at once and keep the loop spinning.
    if (pacing.wait > 0)
      SDL_WaitEventTimeout(nullptr, static_cast<int>(std::ceil(pacing.wait * 1000)));
  }
  return 0;
}

// Advances by a fixed step with no pacing, so 60 frames of 0.5 s give the game 30 s however long
// they take to run. A frame count of zero or less does nothing, and a quit request does not end
// the loop early.
void SdlGame::RunFrames(int frames, float seconds_per_frame) {
  // Written as a negated comparison so that NaN is refused along with zero and negative steps.
  if (!(seconds_per_frame > 0) || !std::isfinite(seconds_per_frame))
    throw std::invalid_argument("SdlGame::RunFrames: seconds_per_frame must be positive");
  for (int i = 0; i < frames; ++i) impl_->Frame(seconds_per_frame);
}

const SdlGame::FrameCost& SdlGame::last_frame() const {
  return impl_->last_frame;
}

// Reads the canvas rather than the window, so the picture has the canvas's size and no bars,
// whatever the window's shape.
void SdlGame::SaveScreenshot(const std::filesystem::path& png) {
  // Later calls save the picture last painted, without stepping the game or drawing again.
  if (!impl_->drawn) impl_->Draw();
  SDL_Renderer* r = impl_->renderer.get();
  const ScreenSize s = impl_->screen;
  std::unique_ptr<SDL_Surface, SurfaceDeleter> shot(
      SDL_CreateRGBSurfaceWithFormat(0, s.width, s.height, 32, SDL_PIXELFORMAT_RGBA32));
  if (shot == nullptr)
    throw std::runtime_error(std::string("Screenshot: no memory for the picture: ") +
                             SDL_GetError());
  // Reading takes from the current target, and Draw leaves that on the window. Off-screen, the
  // null canvas selects the surface itself.
  SDL_SetRenderTarget(r, impl_->canvas.get());
  const int read =
      SDL_RenderReadPixels(r, nullptr, SDL_PIXELFORMAT_RGBA32, shot->pixels, shot->pitch);
  // Put back before the result is checked, so a failed read does not leave the canvas as the
  // target.
  SDL_SetRenderTarget(r, nullptr);
  if (read != 0)
    throw std::runtime_error(std::string("Screenshot: cannot read the canvas: ") + SDL_GetError());
  std::string bytes;
  try {
    bytes = EncodePng(*shot);
  } catch (const std::runtime_error& e) {
    // Adds the context to encoding errors; std::bad_alloc is not a runtime_error and goes on to
    // the caller unchanged.
    throw std::runtime_error(std::string("Screenshot: ") + e.what());
  }
  try {
    WriteOutputFile(png, bytes);
  } catch (const std::system_error& e) {
    throw std::runtime_error("Screenshot: cannot write " + Escaped(png.string()) + ": " +
                             e.code().message());
  }
}

}  // namespace torva
