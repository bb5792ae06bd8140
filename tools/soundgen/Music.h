#pragma once
// The world-map music: a 16-bar loop rendered into a wrapping buffer, so the last beat flows
// into the first without a seam.
#include "Synth.h"

constexpr int kMusicRate = 22050;

Buffer BackgroundMap();
