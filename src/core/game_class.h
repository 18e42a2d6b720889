// One row of a subsystem folder's class table: how a game class registers its
// behaviour and handlers with the screen data, and how its shared state is
// reset so that each run starts clean. Each folder keeps its table beside its
// classes (core/core_classes.cpp, habits/habits_classes.cpp, ...).
#pragma once

#include <span>

namespace tidewell::platform {
class HandlerRegistry;
}

namespace tidewell {

struct GameClass {
  void (*registerHandlers)(platform::HandlerRegistry&) = nullptr;  // none: not named by the screen data
  void (*resetStatics)() = nullptr;                                // none: no shared state
};

using GameClassTable = std::span<const GameClass>;

// The row of a class, from its static RegisterHandlers(HandlerRegistry&) and
// ResetStatics(), whichever it has.
template <class C>
constexpr GameClass ClassRow() {
  constexpr bool registers = requires(platform::HandlerRegistry& registry) { C::RegisterHandlers(registry); };
  constexpr bool resets = requires { C::ResetStatics(); };
  static_assert(registers || resets, "a class row needs RegisterHandlers or ResetStatics");
  GameClass row;
  if constexpr (registers) row.registerHandlers = &C::RegisterHandlers;
  if constexpr (resets) row.resetStatics = &C::ResetStatics;
  return row;
}

}  // namespace tidewell
