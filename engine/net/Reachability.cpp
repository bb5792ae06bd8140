/*
 * Judges the connection from the system's list of network interfaces, without sending anything. A
 * local network outranks carrier data, whatever the list's order.
 */
#include "engine/net/Reachability.h"

#include <ifaddrs.h>
#include <net/if.h>

#include <string_view>

namespace
{
bool IsCarrierInterface(std::string_view name)
{
    return name.rfind("wwan", 0) == 0 || name.rfind("ppp", 0) == 0 || name.rfind("rmnet", 0) == 0;
}
} // namespace

NetworkReachability Reachability::Current()
{
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0)
        return NetworkReachability::Unknown;
    NetworkReachability found = NetworkReachability::NotReachable;
    for (ifaddrs* entry = list; entry; entry = entry->ifa_next)
    {
        // An interface can be listed without an address, so the pointer is checked first.
        bool usable = entry->ifa_addr && (entry->ifa_flags & IFF_UP) && (entry->ifa_flags & IFF_RUNNING) &&
                      !(entry->ifa_flags & IFF_LOOPBACK);
        if (!usable)
            continue;
        if (!IsCarrierInterface(entry->ifa_name))
        {
            found = NetworkReachability::LocalArea;
            break;
        }
        // No break here: with rmnet0 listed before wlan0, the search goes on and ends as
        // LocalArea.
        found = NetworkReachability::CarrierData;
    }
    freeifaddrs(list);
    return found;
}
