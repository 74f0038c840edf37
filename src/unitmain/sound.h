// The tone of the partial sum: one period of s(x) as a 16-bit mono WAV image in memory, played in a loop
// by the platform's sound player.
#pragma once

#include <QByteArray>

// The current WAV image (header and one period of data); empty until the first build.
extern QByteArray MemWavFile;

// Rebuilds MemWavFile from YFlt and restarts a playing tone with the new image.
void CalculateSoundData();

// The play button went down or up: start or stop the looping tone.
void SwitchSound(bool down);
