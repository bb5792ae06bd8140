#pragma once
// The one-shot effects, each rendered into its own buffer.
#include "Synth.h"

constexpr int kEffectRate = 44100;
constexpr int kNoteCount = 10;

// Painting notes: a rising major pentatonic, so that any random run of them sounds consonant.
Buffer Note(int number); // 1 .. kNoteCount
Buffer ButtonClick();
Buffer SelectTick(bool second);
Buffer PopupSwoosh(bool opening);
Buffer FlyingStar();
Buffer StarArrival();
Buffer TileCompletion();
Buffer Fireworks();
