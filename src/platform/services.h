// The platform services of one run of the app, handed to the scene.
#pragma once

#include <filesystem>

namespace tidewell::platform {

class Analytics;
class AudioOutput;
class Clock;
class Culture;
class Device;
class LinkOpener;
class Log;
class MainThreadQueue;
class Notifications;
class OnlineServices;
class Preferences;
class Random;

struct Services {
  Clock& clock;
  Preferences& preferences;
  Culture& culture;
  Log& log;
  Random& random;
  Device& device;
  AudioOutput& audio;
  Analytics& analytics;
  OnlineServices& online;
  MainThreadQueue& mainThread;
  Notifications& notifications;
  LinkOpener& links;
  std::filesystem::path dataDir;  // the profile folder
};

}  // namespace tidewell::platform
