// The app's colours as RRGGBB or RRGGBBAA texts, shared by the screen-data
// generators under tools/ and by game code that colours objects at run time
// (through Main::HexToRgb for the opaque ones).
#pragma once

#include <string_view>

namespace tidewell::palette {

// Texts
constexpr std::string_view TEXT = "66473D";        // the standard text colour, red 102, green 71, blue 61
constexpr std::string_view ERROR_TEXT = "D0454C";  // validation messages

// Panels and popups
constexpr std::string_view PANEL = "FFF8EE";      // a panel's or popup's card
constexpr std::string_view CARD_EDGE = "E3CDBD";  // the line round a card
constexpr std::string_view SHADOW = "3A2A2459";   // the darkest part of a card's soft shadow
constexpr std::string_view DIM = "4A363066";      // the dimmed screen behind a popup

// Controls
constexpr std::string_view BUTTON = "FFB38A";       // the main action of a panel
constexpr std::string_view BUTTON_SOFT = "FFE2C4";  // other actions, closing, switches' plates
constexpr std::string_view BUTTON_WARM = "FFD9B8";  // the buttons of the main screen's popups
constexpr std::string_view BUTTON_DANGER = "F4A6A6";
constexpr std::string_view FIELD = "FFFFFF";  // input fields
constexpr std::string_view LINK = "FFE7C7";   // rows that lead elsewhere

// Status
constexpr std::string_view GOOD = "8CC97E";  // the cleaning bar, markers of what is going on

}  // namespace tidewell::palette
