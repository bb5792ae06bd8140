/*
 * Registers both handlers with the service member on init and removes them in the destructor body,
 * which runs while that member still exists.
 */
#include "telemetry/NoticationMgr.h"

NoticationMgr::~NoticationMgr()
{
    service_.OnTokenReceived.Remove(this, &NoticationMgr::OnTokenReceived);
    service_.OnMessageReceived.Remove(this, &NoticationMgr::OnMessageReceived);
}

void NoticationMgr::OnInit()
{
    service_.OnTokenReceived.Add(this, &NoticationMgr::OnTokenReceived);
    service_.OnMessageReceived.Add(this, &NoticationMgr::OnMessageReceived);
}

void NoticationMgr::OnTokenReceived(const std::string&) {}

void NoticationMgr::OnMessageReceived(const std::string&) {}
