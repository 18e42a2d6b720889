#include "settings/settings_classes.h"

#include "settings/tutorial.h"

namespace tidewell {

namespace {
constexpr GameClass SETTINGS_CLASSES[] = {
    ClassRow<Tutorial>(),
};
}  // namespace

GameClassTable SettingsClasses() { return SETTINGS_CLASSES; }

}  // namespace tidewell
