/*
 * Lists the core classes in one constant table; CoreClasses returns a view of it that stays valid
 * for the whole run.
 */
#include "core/core_classes.h"

#include "core/announcement.h"
#include "core/clicker_hold.h"
#include "core/main.h"
#include "core/save_error_screen.h"

namespace tidewell {

namespace {
constexpr GameClass CORE_CLASSES[] = {
    ClassRow<Main>(),
    ClassRow<Announcement>(),
    ClassRow<ClickerHold>(),
    ClassRow<SaveErrorScreen>(),
};
}  // namespace

GameClassTable CoreClasses() { return CORE_CLASSES; }

}  // namespace tidewell
