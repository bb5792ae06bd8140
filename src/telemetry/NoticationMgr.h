#pragma once
// Subscribes to the push-messaging service. The game has nothing to do with tokens or messages
// yet; the subscription keeps the service's contract.
#include "engine/services/PushMessagingService.h"
#include "shell/base/Singleton.h"

#include <string>

class NoticationMgr : public Singleton<NoticationMgr>
{
public:
    ~NoticationMgr() override;

    void OnInit() override;
    void OnTokenReceived(const std::string& token);
    void OnMessageReceived(const std::string& message);

    PushMessagingService& Service() { return service_; }

private:
    PushMessagingService service_;
};
