// The screen paths of the store panel, shared by its grid and its actions.
#pragma once

#include "platform/screen_path.h"

namespace tidewell::store_paths {

extern const platform::ScreenPath STORE;
extern const platform::ScreenPath GRID;           // the scroll view's content, one button per row
extern const platform::ScreenPath ITEM_TEMPLATE;  // the button the grid is copied from
extern const platform::ScreenPath ITEM_PICTURE;
extern const platform::ScreenPath ITEM_OWNED_MARK;
extern const platform::ScreenPath ITEM_PRICE_ICON;
extern const platform::ScreenPath ITEM_LABEL;
extern const platform::ScreenPath ITEM_SILHOUETTE;
extern const platform::ScreenPath FILTERS;
extern const platform::ScreenPath DIVIDER;
extern const platform::ScreenPath CLICK_SOUND;
// The popups of the actions, and what the actions change in them.
extern const platform::ScreenPath DRAGGABLE_TRANSACTION;
extern const platform::ScreenPath BUNNY_COSTUME_TRANSACTION;
extern const platform::ScreenPath DRAGGABLE_BUY_BUTTON;
extern const platform::ScreenPath BUNNY_COSTUME_BUY_BUTTON;
extern const platform::ScreenPath DRAGGABLES_BUCKET;
extern const platform::ScreenPath BUNNY;

}  // namespace tidewell::store_paths
