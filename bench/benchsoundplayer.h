// SPDX-License-Identifier: GPL-3.0-or-later
// The real player of the benchmarks that play: the sound plugin beside the program, loaded as the
// program loads it, on a sound server that offers an output (scripts/bench.sh starts a private one).
#pragma once

#include "platform/pluginsoundplayer.h"
#include "platform/soundplugin.h"

#include <benchmark/benchmark.h>

// Loads the player; false, with the benchmark skipped and the reason given, when it cannot play.
inline bool LoadRealPlayer(benchmark::State &state, Platform::TPluginSoundPlayer &player) {
    if (!player.Load()) {
        state.SkipWithError(qPrintable(player.LoadError()));
        return false;
    }
    if (!player.Plugin()->HasAudioOutput()) {
        state.SkipWithError("no audio output (no sound server reachable)");
        return false;
    }
    return true;
}
