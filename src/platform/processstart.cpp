// SPDX-License-Identifier: GPL-3.0-or-later
// The recorder of process starts and the report of failures, for every home.
#include "platform/processstart.h"

#include <QTimer>

namespace Platform {
namespace {
TProcessRecorder *Recorder = nullptr;
} // namespace

void SetProcessRecorderForTesting(TProcessRecorder *recorder) { Recorder = recorder; }

namespace ProcessStart {

void Report(TOnFailure onFailure, const TProcessFailure &failure) {
    if (onFailure)
        QTimer::singleShot(0, [onFailure = std::move(onFailure), failure] { onFailure(failure); });
}

bool Recorded(const QString &program, const QStringList &arguments, const TOnFailure &onFailure) {
    if (!Recorder)
        return false;
    Recorder->Starts << TProcessStart{program, arguments};
    const std::optional<TProcessFailure> failure = Recorder->Failures.isEmpty() ? std::nullopt : Recorder->Failures.takeFirst();
    if (failure)
        Report(onFailure, *failure);
    return true;
}

} // namespace ProcessStart
} // namespace Platform
