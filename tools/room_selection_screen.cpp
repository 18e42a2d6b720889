// The room choice: one button per room, the room being cleaned marked.
#include <array>
#include <string>
#include <string_view>

#include "core/clicker_rules.h"
#include "panels.h"

namespace tidewell::panels {
namespace {

using namespace screen_kit;

Json RoomSelection() {
  // Indexed by room number, so the order matters. Raising ROOM_COUNT would still compile and leave
  // the new room's caption empty.
  constexpr std::array<std::string_view, ROOM_COUNT> CAPTIONS{"Bedroom", "Garden", "Kitchen", "Living room"};
  Json children = Json::array({Label("Title", Rect(0, 270, 700, 100), "Choose a room", {.size = 56, .bold = true})});
  for (int room = 0; room < ROOM_COUNT; ++room) {
    // Rows step down by 130, giving y 140, 10, -120 and -250. The last ends at -300, inside the
    // card's lower edge at -360; a fifth row, centred on -380, would need a taller card.
    Json button = Button(RoomObjectName(room), Rect(0, 140.0f - static_cast<float>(room) * 130.0f, 560, 100),
                         CAPTIONS.at(static_cast<std::size_t>(room)), Binding("Main.ChangeRoom", room),
                         {.color = palette::BUTTON_WARM, .captionSize = 40});
    // The room being cleaned wears the duster.
    Json marker = Object("duster");
    // Room 0 is marked at first, matching the room that starts active in rooms.json.
    marker["active"] = room == 0;
    marker["rect"] = Rect(220, 0, 80, 80);
    marker["image"] = Json{{"sprite", "cleaning/duster"}};
    button["children"].push_back(std::move(marker));
    // Room 0 gets no "Locked" child, so nothing may count on finding one there.
    if (room > 0) button["children"].push_back(LockedRoomLook(room, CAPTIONS.at(static_cast<std::size_t>(room))));
    children.push_back(std::move(button));
  }
  return Popup("RoomSelection", {.width = 800, .height = 720, .onBackgroundTap = "Main.ToggleMenuItem"},
               std::move(children));
}

}  // namespace

// Stretched over its button, so the offsets inside count from the button's centre. The level is
// written into the text during generation, so a changed RoomUnlockLevel shows only after the data
// is generated again.
Json LockedRoomLook(int room, std::string_view caption) {
  Json lock = Object("lock");
  lock["rect"] = Rect(-225, 0, 56, 56);
  lock["image"] = Json{{"sprite", "menu/lock"}, {"color", palette::TEXT}};
  Json locked = Object("Locked");
  locked["active"] = false;
  locked["rect"] = Stretch();
  locked["children"] =
      Json::array({std::move(lock), Label("Caption", Rect(20, 18, 420, 50), caption, {.size = 38, .bold = true}),
                   Label("Level", Rect(20, -24, 420, 36), "Opens at level " + std::to_string(RoomUnlockLevel(room)),
                         {.size = 26})});
  return locked;
}

GeneratedFiles RoomSelectionScreen() { return {{"room_selection.json", RoomSelection()}}; }

}  // namespace tidewell::panels
