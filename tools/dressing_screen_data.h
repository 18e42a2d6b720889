// The screen data of what the pet and its rooms can wear and hold, generated
// from the store catalogue: the room items and their groups, the holders and
// templates of placed items, the pet's costume layers, the special objects
// some items drive.
#pragma once

#include "screen_kit.h"

namespace tidewell::dressing {

using screen_kit::Json;

// The side of the square every costume is drawn in, centred on the 300 x 360
// pet: its own canvas grown so wings and auras may reach past the body. Laid
// over the whole pet, a worn item sits right in every pose.
inline constexpr float COSTUME_FRAME = 450;

// Adds the catalogue's items of `room` (a Main::Rooms value) to its
// "Background": each group with its "default" and alternatives, then the
// single items, then the objects special items switch.
void AddRoomItems(Json& background, int room);
// The holder of a room's placed copies, drawn over its background.
Json Draggables();
// "DraggablesBucket": one hidden template per placeable item.
Json DraggablesBucket();
// The perfect-attendance plaque of side `size` as every object that shows it
// is built: the plain plaque, with "metals" (one look per metal, all hidden),
// "DaysText" and "sparkles" over it, which the check-in drives.
Json PerfectAttendancePlaque(std::string_view name, float size);
// Puts the 14 costume layers into the pet, in drawing order around the
// existing parts ("EarLeft", "EarRight", "Body", "Eyes", "Nose").
void AddCostumeLayers(Json& bunny);
// The night and string-light filters of the bedroom.
void AddBedroomFilters(Json& bedroomFilter);

}  // namespace tidewell::dressing
