// The platform services of one run of the app, handed to the scene.
#pragma once

#include <filesystem>

namespace tidewell::platform {

class Ads;
class Analytics;
class Auth;
class AudioOutput;
class Clipboard;
class Auth;
class Clock;
class Culture;
class Device;
class LinkOpener;
class Log;
class MainThreadQueue;
class Notifications;
class OnlineDatabase;
class OnlineServices;
class Preferences;
class Random;
class Review;
class ScreenCapture;
class ShareSheet;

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
  Ads& ads;
  Review& review;
  ShareSheet& share;
  ScreenCapture& screenCapture;
  Clipboard& clipboard;
  LinkOpener& links;
  std::filesystem::path dataDir;   // the profile folder
  std::filesystem::path cacheDir;  // the profile's temporary files, which may be deleted at any time
};

}  // namespace tidewell::platform
