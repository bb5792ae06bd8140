#pragma once
// The painting bots pick a colour as a player does: a tap on the number's button of the gameplay
// panel, while that colour is unfinished.
void TapColourButton(int number);
