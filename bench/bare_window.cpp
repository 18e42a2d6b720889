// The reference for the desktop app's start-up and memory: SDL's video opened
// with a window and a renderer of the app's kind (accelerated, else software),
// one cleared frame presented, then events waited for until the window is
// closed or the process is ended. Prints "first frame" once it is shown.
#include <SDL.h>

#include <csignal>
#include <iostream>

namespace {
volatile std::sig_atomic_t ended = 0;
}

int main() {
  std::signal(SIGTERM, [](int) { ended = 1; });
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    std::cerr << "bare_window: " << SDL_GetError() << '\n';
    return 1;
  }
  SDL_Rect usable{0, 0, 600, 1066};
  SDL_GetDisplayUsableBounds(0, &usable);
  const int height = usable.h * 9 / 10;
  SDL_Window* window = SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, height * 9 / 16, height,
                                        SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  // As the app opens its renderer: frames of the software renderer go to the window directly.
  const char* asked = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
  const bool software = asked && SDL_strcasecmp(asked, "software") == 0;
  SDL_Renderer* renderer = window && !software ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED) : nullptr;
  if (window && !renderer) {
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  }
  if (!renderer) {
    std::cerr << "bare_window: " << SDL_GetError() << '\n';
    return 1;
  }
  SDL_SetRenderDrawColor(renderer, 250, 240, 230, 255);
  SDL_RenderClear(renderer);
  SDL_RenderPresent(renderer);
  std::cout << "first frame" << std::endl;
  SDL_Event event;
  while (!ended) {
    if (SDL_WaitEventTimeout(&event, 250) && event.type == SDL_QUIT) break;
  }
  SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}
