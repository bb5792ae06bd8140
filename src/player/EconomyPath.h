#pragma once

// Where added paint buckets come from.
enum class EconomyPath
{
    Time = 0,
    Ad = 1,
};
