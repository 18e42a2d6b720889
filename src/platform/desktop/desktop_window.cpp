/*
 * Opens the SDL window and its renderer, draws scenes into it and turns SDL events into engine
 * input and signals for the caller. DesktopVideo must exist first, as it starts SDL's video;
 * DesktopWindow then builds Parts, which holds everything tied to the window. ProcessEvents queues
 * pointer and text events on the engine as closures that receive the scene when they run, and
 * returns closing, pausing and redrawing as signals. Present and PresentChanges both go through
 * Parts::Draw, which also keeps text input in step with the edited field.
 */
#include "platform/desktop/desktop_window.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "platform/controls.h"
#include "platform/desktop/canvas_view.h"
#include "platform/desktop/drawing_libraries.h"
#include "platform/desktop/pointer_router.h"
#include "platform/desktop/renderer_choice.h"
#include "platform/desktop/scene_layout.h"
#include "platform/desktop/scene_renderer.h"
#include "platform/desktop/sdl_device.h"
#include "platform/desktop/sdl_handles.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/scene.h"

namespace tidewell::platform::desktop {

namespace {

// A portrait window nine tenths as high as the usable screen, in window points.
SDL_Point DefaultWindowSize() {
  SDL_Rect usable;
  // A screen that can't be measured, or has under 200 points of usable height, gets a fixed size
  // in the canvas's shape.
  if (SDL_GetDisplayUsableBounds(0, &usable) != 0 || usable.h < 200) return {540, 960};
  const int height = usable.h * 9 / 10;
  // With 1040 usable points the height is 936 and the width 936 * 1080 / 1920 = 526.5, rounded to
  // 527. On a narrower screen the width is cut to fit and the canvas is letterboxed.
  const int width = std::min(usable.w, static_cast<int>(std::lround(height * CANVAS_WIDTH / CANVAS_HEIGHT)));
  return {width, height};
}

WindowPtr OpenWindow() {
  const SDL_Point size = DefaultWindowSize();
  WindowPtr window(SDL_CreateWindow("Tidewell", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.x, size.y,
                                    SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI));
  if (!window) throw SdlError("cannot open the window");
  // A quarter of the canvas in each direction, so the smallest window keeps its shape.
  SDL_SetWindowMinimumSize(window.get(), 270, 480);
  return window;
}

// The accelerated renderer where it runs on a graphics card: it draws and
// scales the frames at no cost to the processor. Without a card, SDL's own
// software renderer is taken instead (see renderer_choice.h). SDL_RENDER_DRIVER
// is followed as it asks. `note` says which renderer draws, and why.
RendererPtr OpenRenderer(SDL_Window& window, std::string& note) {
  // Null when no driver was asked for, which is passed on as an empty request.
  const char* asked = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
  const RendererChoice choice = ChooseRenderer(asked ? asked : "", HasGraphicsDevice());
  std::string reason = choice.reason;
  RendererPtr renderer;
  // Used as the first choice or as the last resort. The error text is taken at once, before a
  // later SDL call can replace it.
  auto accelerated = [&] {
    renderer.reset(SDL_CreateRenderer(&window, -1, SDL_RENDERER_ACCELERATED));
    if (!renderer) reason = std::string("the accelerated renderer did not open: ") + SDL_GetError();
  };
  if (!choice.software) accelerated();
  // Reached when software was chosen, and also when the accelerated renderer has just failed; the
  // note then gives that failure as its reason.
  if (!renderer) {
    // SDL would hand the software renderer's frames to OpenGL where it can,
    // loading a GL driver (tens of megabytes, and its start-up) only to copy
    // them to the window: they go to the window directly instead.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    renderer.reset(SDL_CreateRenderer(&window, -1, SDL_RENDERER_SOFTWARE));
  }
  // A video driver without a surface of its own for the window can still draw with the rasteriser.
  if (!renderer && choice.software && !(asked && *asked)) accelerated();
  // The last resort is skipped when a driver was asked for by name, and when the accelerated
  // renderer has already failed, so there may still be no renderer here.
  if (!renderer) throw SdlError("cannot draw into the window");
  // Zeroed, so that a failed query leaves the name null and the note says "unnamed".
  SDL_RendererInfo info{};
  SDL_GetRendererInfo(renderer.get(), &info);
  note = std::string("Drawing with SDL's ") + (info.name ? info.name : "unnamed") + " renderer: " + reason;
  return renderer;
}

// The keys that edit a field, whatever the modifiers.
constexpr std::array<std::pair<SDL_Keycode, EditKey>, 10> EDITING_KEYS{{{SDLK_LEFT, EditKey::Left},
                                                                        {SDLK_RIGHT, EditKey::Right},
                                                                        {SDLK_UP, EditKey::Up},
                                                                        {SDLK_DOWN, EditKey::Down},
                                                                        {SDLK_HOME, EditKey::LineStart},
                                                                        {SDLK_END, EditKey::LineEnd},
                                                                        {SDLK_BACKSPACE, EditKey::Backspace},
                                                                        {SDLK_DELETE, EditKey::Delete},
                                                                        {SDLK_RETURN, EditKey::Enter},
                                                                        {SDLK_KP_ENTER, EditKey::Enter}}};

// The keys of text editing, while a field is edited: true when `key` was one.
template <class Queue>
bool HandleEditingKey(const SDL_Keysym& key, Engine& engine, PointerRouter& router, Queue& queue) {
  // Decided when the event arrives, from the scene as it is now; the edit itself runs later from
  // the queue.
  if (!router.EditedField(engine.CurrentScene())) return false;
  const bool shift = (key.mod & KMOD_SHIFT) != 0;
  const bool command = (key.mod & (KMOD_CTRL | KMOD_GUI)) != 0;
  // The closure holds copies of the key and the shift state, because it outlives this call.
  auto edit = [&](EditKey editKey) {
    queue([editKey, shift](PointerRouter& r, Scene& s) { r.Key(s, editKey, shift); });
  };
  for (const auto& [code, editKey] : EDITING_KEYS)
    if (key.sym == code) {
      edit(editKey);
      return true;
    }
  // A plain letter is not handled as a key: its character comes separately as SDL_TEXTINPUT.
  if (!command) return false;
  switch (key.sym) {
    case SDLK_a:
      edit(EditKey::SelectAll);
      return true;
    case SDLK_c:
    case SDLK_x:
      // The system clipboard, written on the main thread in the engine's input step.
      queue([cut = key.sym == SDLK_x](PointerRouter& r, Scene& s) {
        // Cut and copy differ only in the flag. An empty selection leaves the clipboard as it was.
        const std::string selected = r.Copy(s, cut);
        if (!selected.empty()) SDL_SetClipboardText(selected.c_str());
      });
      return true;
    case SDLK_v:
      // The text is read at the key press, so a later clipboard change doesn't alter this paste.
      // The closure owns a copy, as SDL's buffer is freed here. The key counts as used even if SDL
      // returns no text.
      if (char* pasted = SDL_GetClipboardText()) {
        queue([text = std::string(pasted)](PointerRouter& r, Scene& s) { r.TypeText(s, text); });
        SDL_free(pasted);
      }
      return true;
    default:
      return false;
  }
}

}  // namespace

// Everything that lives as long as the window. The order of the members matters: rendererNote
// comes before renderer because OpenRenderer writes to it, and the scene renderer comes after the
// renderer it draws with, so it is destroyed before it.
struct DesktopWindow::Parts {
  Parts(const std::filesystem::path& assetDir, SdlDevice& device)
      : window(OpenWindow()),
        renderer(OpenRenderer(*window, rendererNote)),
        device(device),
        sceneRenderer(renderer.get(), assetDir / "images") {
    SDL_StopTextInput();  // on only while an input field is being edited
    device.Attach(window.get(), renderer.get());
  }
  // Runs before the members are destroyed, so the device lets go of the window and renderer while
  // both still exist.
  ~Parts() { device.Attach(nullptr, nullptr); }
  Parts(const Parts&) = delete;
  Parts& operator=(const Parts&) = delete;

  // Asks for the output size each time, so a resized window needs no stored view to be updated.
  CanvasView View() const {
    int width = 0;
    int height = 0;
    SDL_GetRendererOutputSize(renderer.get(), &width, &height);
    return FitCanvas(width, height);
  }

  // Mouse events come in window points. In a 540 x 960 window with 1080 x 1920 pixels the ratio is
  // 2, so the pointer at (270, 480) is pixel (540, 960), the canvas centre (0, 0). A window
  // without size uses ratio 1 instead of dividing by zero.
  Vec2 PointerOnCanvas(int x, int y) const {
    int pointsWide = 0;
    int pointsHigh = 0;
    int pixelsWide = 0;
    int pixelsHigh = 0;
    SDL_GetWindowSize(window.get(), &pointsWide, &pointsHigh);
    SDL_GetRendererOutputSize(renderer.get(), &pixelsWide, &pixelsHigh);
    const Vec2 ratio{pointsWide > 0 ? static_cast<float>(pixelsWide) / pointsWide : 1,
                     pointsHigh > 0 ? static_cast<float>(pixelsHigh) / pointsHigh : 1};
    return PointerToCanvas(View(), {static_cast<float>(x), static_cast<float>(y)}, ratio);
  }

  // Text input (and the input method's window) is on exactly while a field
  // is edited; the input method's window follows the caret.
  void FollowEditedField(const Scene& scene) {
    // Acts only when the edited field and SDL's state disagree, so a steady state costs no calls.
    // Ending an edit also drops the unfinished composition and forgets the caret, so the next edit
    // places the input method's window anew.
    const InputField* field = router.EditedField(scene);
    if (field && !SDL_IsTextInputActive()) {
      SDL_StartTextInput();
    } else if (!field && SDL_IsTextInputActive()) {
      SDL_StopTextInput();
      sceneRenderer.SetComposition({});
      imeCaret.reset();
    }
  }

  // Draws the frame; false when nothing on screen changed.
  bool Draw(const Scene& scene) {
    // Comes before drawing, so a composition left by a finished edit is gone from this very frame.
    FollowEditedField(scene);
    const bool changed = sceneRenderer.Draw(scene, View());
    PlaceInputMethod();
    return changed;
  }

  void PlaceInputMethod() {
    const auto caret = sceneRenderer.EditedCaret();
    if (!caret || !SDL_IsTextInputActive()) return;
    int pointsWide = 0;
    int pixelsWide = 0;
    int unused = 0;
    SDL_GetWindowSize(window.get(), &pointsWide, &unused);
    SDL_GetRendererOutputSize(renderer.get(), &pixelsWide, &unused);
    // The reverse of the ratio in PointerOnCanvas: the caret is in pixels, SDL wants points. At
    // half a point per pixel, a caret 1 pixel wide would become 0, so the width is kept at 1 or
    // more.
    const float toPoints = pixelsWide > 0 ? static_cast<float>(pointsWide) / pixelsWide : 1;
    SDL_Rect area{static_cast<int>(caret->x * toPoints), static_cast<int>(caret->y * toPoints),
                  std::max(1, static_cast<int>(caret->w * toPoints)), static_cast<int>(caret->h * toPoints)};
    // The position is sent on only when it has moved, not with every frame.
    if (imeCaret && SDL_RectEquals(&*imeCaret, &area)) return;
    imeCaret = area;
    SDL_SetTextInputRect(&area);
  }

  std::string rendererNote;
  WindowPtr window;
  RendererPtr renderer;
  SdlDevice& device;
  SceneRenderer sceneRenderer;
  PointerRouter router{&sceneRenderer};
  std::optional<SDL_Rect> imeCaret;  // where the input method's window was last put
};

// The hints are set before any window or texture exists, as SDL reads the scale quality when a
// texture is created. If video can't start, the constructor throws and the destructor, with its
// matching quit, doesn't run.
DesktopVideo::DesktopVideo() {
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
  SDL_SetHint(SDL_HINT_IME_SHOW_UI, "1");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) throw SdlError("cannot open the display");
  // Mapped while the window opens; the window's renderer waits for them.
  StartOpeningDrawingLibraries();
}

DesktopVideo::~DesktopVideo() { SDL_QuitSubSystem(SDL_INIT_VIDEO); }

// The DesktopVideo is not stored: the parameter makes the caller start video first, and it has to
// outlive the window.
DesktopWindow::DesktopWindow(const DesktopVideo&, const std::filesystem::path& assetDir, SdlDevice& device)
    : parts_(std::make_unique<Parts>(assetDir, device)) {}

DesktopWindow::~DesktopWindow() = default;

const std::string& DesktopWindow::RendererNote() const { return parts_->rendererNote; }

void DesktopWindow::Raise() {
  SDL_RestoreWindow(parts_->window.get());
  SDL_RaiseWindow(parts_->window.get());
}

// Waits up to the timeout for a first event, then takes what else is pending without waiting.
// Signals keep the order of their events and are not merged: minimising a window can give Pause
// more than once, so the caller must accept repeats.
std::vector<WindowSignal> DesktopWindow::ProcessEvents(Engine& engine, double timeoutSeconds) {
  std::vector<WindowSignal> signals;
  PointerRouter& router = parts_->router;
  // Wraps an input so that it gets the router along with the engine's scene. The router is held by
  // reference, so this window must outlive the inputs it has queued.
  auto queue = [&engine, &router](auto input) {
    engine.QueueInput([&router, input = std::move(input)](Scene& scene) { input(router, scene); });
  };
  SDL_Event event;
  // Rounded up to whole milliseconds: 0.0165 s waits 17 ms, and 0.0004 s waits 1 ms where cutting
  // off would give 0 and make the caller's loop spin.
  bool waiting = SDL_WaitEventTimeout(&event, static_cast<int>(std::ceil(timeoutSeconds * 1000))) != 0;
  for (; waiting; waiting = SDL_PollEvent(&event) != 0) {
    switch (event.type) {
      case SDL_QUIT:
        signals.push_back(WindowSignal::Close);
        break;
      case SDL_APP_WILLENTERBACKGROUND:
        signals.push_back(WindowSignal::Pause);
        break;
      case SDL_APP_DIDENTERFOREGROUND:
        signals.push_back(WindowSignal::Resume);
        break;
      case SDL_WINDOWEVENT:
        switch (event.window.event) {
          case SDL_WINDOWEVENT_MINIMIZED:
          case SDL_WINDOWEVENT_HIDDEN:
          case SDL_WINDOWEVENT_FOCUS_LOST:
            signals.push_back(WindowSignal::Pause);
            break;
          case SDL_WINDOWEVENT_RESTORED:
          case SDL_WINDOWEVENT_FOCUS_GAINED:
            signals.push_back(WindowSignal::Resume);
            break;
          case SDL_WINDOWEVENT_SIZE_CHANGED:
            // The software renderer's window surface is made anew, empty, even at the same size.
            parts_->sceneRenderer.DrawWholeNextFrame();
            signals.push_back(WindowSignal::Redraw);
            break;
          case SDL_WINDOWEVENT_EXPOSED:
            signals.push_back(WindowSignal::Redraw);
            break;
          case SDL_WINDOWEVENT_CLOSE:
            signals.push_back(WindowSignal::Close);
            break;
          default:
            break;
        }
        break;
      case SDL_RENDER_TARGETS_RESET:
      case SDL_RENDER_DEVICE_RESET:
        // The contents of textures may be lost after a reset, so drawing only the changes would
        // not be enough.
        parts_->sceneRenderer.DrawWholeNextFrame();
        signals.push_back(WindowSignal::Redraw);
        break;
      case SDL_MOUSEBUTTONDOWN:
        if (event.button.button == SDL_BUTTON_LEFT)
          queue(
              [at = parts_->PointerOnCanvas(event.button.x, event.button.y),
               extend = (SDL_GetModState() & KMOD_SHIFT) != 0](PointerRouter& r, Scene& s) { r.Down(s, at, extend); });
        break;
      case SDL_MOUSEMOTION:
        // Moves count only while the left button is held; plain hovering queues nothing.
        if (event.motion.state & SDL_BUTTON_LMASK)
          queue([at = parts_->PointerOnCanvas(event.motion.x, event.motion.y)](PointerRouter& r, Scene& s) {
            r.Move(s, at);
          });
        break;
      case SDL_MOUSEBUTTONUP:
        if (event.button.button == SDL_BUTTON_LEFT)
          queue([at = parts_->PointerOnCanvas(event.button.x, event.button.y)](PointerRouter& r, Scene& s) {
            r.Up(s, at);
          });
        break;
      case SDL_MOUSEWHEEL: {
        // The position is asked from SDL's mouse state, and preciseY keeps the fractions of a
        // notch that touchpads send.
        int x = 0;
        int y = 0;
        SDL_GetMouseState(&x, &y);
        queue([at = parts_->PointerOnCanvas(x, y), notches = event.wheel.preciseY](PointerRouter& r, Scene& s) {
          r.Wheel(s, at, notches);
        });
        break;
      }
      case SDL_TEXTINPUT:
        // Copied into a string, since the event's buffer is reused by the next poll. The committed
        // text replaces the composition, which is cleared.
        queue([text = std::string(event.text.text)](PointerRouter& r, Scene& s) { r.TypeText(s, text); });
        parts_->sceneRenderer.SetComposition({});
        break;
      case SDL_TEXTEDITING:
        parts_->sceneRenderer.SetComposition(event.edit.text);
        break;
      case SDL_KEYDOWN:
        // An edited field has first claim on a key; only what it leaves reaches the back key and
        // the screenshot key.
        if (!HandleEditingKey(event.key.keysym, engine, router, queue)) switch (event.key.keysym.sym) {
            case SDLK_ESCAPE:
            case SDLK_AC_BACK:
              // Escape first leaves an edit; otherwise it is the back key.
              if (router.EditedField(engine.CurrentScene()))
                queue([](PointerRouter& r, Scene& s) { r.EndEdit(s); });
              else
                engine.PressBackKey();
              break;
            case SDLK_F12:
              signals.push_back(WindowSignal::Screenshot);
              break;
            default:
              break;
          }
        break;
      default:
        break;
    }
  }
  return signals;
}

bool DesktopWindow::IsEditing(const Scene& scene) const { return parts_->router.EditedField(scene) != nullptr; }

// Always presents. SDL doesn't promise that the back buffer keeps its contents after a present, so
// an unchanged frame is shown again first.
void DesktopWindow::Present(const Scene& scene) {
  if (!parts_->Draw(scene)) parts_->sceneRenderer.ShowLastFrame();
  SDL_RenderPresent(parts_->renderer.get());
}

// For regular frames: when nothing changed, nothing is presented and the window keeps what it
// shows. The result tells the caller whether a frame went out.
bool DesktopWindow::PresentChanges(const Scene& scene) {
  if (!parts_->Draw(scene)) return false;
  SDL_RenderPresent(parts_->renderer.get());
  return true;
}

}  // namespace tidewell::platform::desktop
