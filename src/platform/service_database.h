// The JSON tree database reached through an OnlineTransport, as the user of a
// ServiceAuth. Answers are taken in on the main thread.
#pragma once

#include "platform/main_thread_queue.h"
#include "platform/online_database.h"
#include "platform/online_transport.h"
#include "platform/service_auth.h"

namespace tidewell::platform {

class ServiceDatabase final : public OnlineDatabase {
 public:
  ServiceDatabase(OnlineTransport& transport, MainThreadQueue& mainThread, const ServiceAuth& auth)
      : transport_(transport), mainThread_(mainThread), auth_(auth) {}

  OnlineTask<DataSnapshot> Read(const DatabaseQuery& query) override;
  OnlineTask<Done> Write(const std::string& path, const std::string& json) override;

 private:
  OnlineTransport& transport_;
  MainThreadQueue& mainThread_;
  const ServiceAuth& auth_;
};

}  // namespace tidewell::platform
