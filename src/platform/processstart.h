// SPDX-License-Identifier: GPL-3.0-or-later
// What every home's process start (linux/, web/, windows/process.cpp) shares: a test's recorder in place
// of real starts, and failures handed over from the event loop. Inside the platform layer only.
#pragma once

#include "platform/process.h"

namespace Platform::ProcessStart {

using TOnFailure = std::function<void(const TProcessFailure &)>;

// Calls onFailure with failure from the event loop, later, never from inside the start.
void Report(TOnFailure onFailure, const TProcessFailure &failure);

// When a test has installed a recorder, the start goes there (with the failure the test scripted for
// it) and true is returned: nothing is started.
bool Recorded(const QString &program, const QStringList &arguments, const TOnFailure &onFailure);

} // namespace Platform::ProcessStart
