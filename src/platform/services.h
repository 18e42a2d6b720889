// The platform services of one run of the app, handed to the scene.
#pragma once

#include <filesystem>

namespace tidewell::platform {

class Analytics;
class Auth;
class AudioOutput;
class Auth;
class Clock;
class Culture;
class Device;
class Log;
class MainThreadQueue;
class Notifications;
class OnlineDatabase;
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
  Auth& auth;
  OnlineDatabase& database;
  MainThreadQueue& mainThread;
  Notifications& notifications;
  std::filesystem::path dataDir;  // the profile folder
};

}  // namespace tidewell::platform
