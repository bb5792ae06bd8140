#pragma once
// How the device could reach the network right now, as the platform sees it; says nothing about
// whether a server answers.
#include <string>

enum class NetworkReachability
{
    NotReachable,
    CarrierData,
    LocalArea,
    Unknown,
};

class Reachability
{
public:
    // An interface other than loopback that is up and has an address counts as a connection.
    static NetworkReachability Current();
};
