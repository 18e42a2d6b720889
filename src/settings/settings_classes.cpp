#include "settings/settings_classes.h"

#include "settings/app_settings.h"
#include "settings/settings.h"

namespace tidewell {

namespace {
constexpr GameClass SETTINGS_CLASSES[] = {
    ClassRow<Settings>(),
    ClassRow<AppSettings>(),
};
}  // namespace

GameClassTable SettingsClasses() { return SETTINGS_CLASSES; }

}  // namespace tidewell
