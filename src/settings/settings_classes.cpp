/*
 * Lists the settings classes in one constant table; a class without a row here is absent from what
 * SettingsClasses hands out.
 */
#include "settings/settings_classes.h"

#include "settings/app_settings.h"
#include "settings/dev_tools.h"
#include "settings/settings.h"
#include "settings/tutorial.h"

namespace tidewell {

namespace {
constexpr GameClass SETTINGS_CLASSES[] = {
    ClassRow<AppSettings>(),
    ClassRow<Tutorial>(),
    ClassRow<Settings>(),
    ClassRow<DevTools>(),
};
}  // namespace

GameClassTable SettingsClasses() { return SETTINGS_CLASSES; }

}  // namespace tidewell
