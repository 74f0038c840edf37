// SPDX-License-Identifier: GPL-3.0-or-later
// The file dialogs of a desktop: Qt's open and save dialogs, modal, answered before they return.
#include "platform/ui.h"

#include <QApplication>
#include <QFileDialog>

namespace Platform {

namespace {
// Runs both dialogs, with save choosing the mode; an empty result means that the user cancelled or
// no file was chosen.
std::optional<TFileDialogAnswer> ExecuteFileDialog(const TFileDialogRequest &request, bool save) {
    if (TUiRecorder *Recorder = UiRecorderForTesting()) {
        Recorder->FileDialogs << TFileDialogRecord{request, save};
        // Under a test recorder no dialog opens: queued answers are used up in order, and an empty
        // queue counts as a cancel.
        if (Recorder->FileDialogAnswers.isEmpty())
            return std::nullopt;
        return Recorder->FileDialogAnswers.takeFirst();
    }
    QFileDialog dialog(QApplication::activeWindow(), request.Title, request.InitialDir);
    const QStringList filters = QtNameFilters(request.Filter);
    dialog.setNameFilters(filters);
    // FilterIndex counts from 1, so 2 selects filters[1]; 0 or an index past the end leaves the
    // dialog's initial filter.
    if (request.FilterIndex >= 1 && request.FilterIndex <= filters.size())
        dialog.selectNameFilter(filters[request.FilterIndex - 1]);
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    dialog.setOption(QFileDialog::DontConfirmOverwrite, !save);
    if (!request.DefaultExt.isEmpty())
        dialog.setDefaultSuffix(request.DefaultExt.startsWith(u'.') ? request.DefaultExt.mid(1) : request.DefaultExt);
    if (!request.FileName.isEmpty())
        dialog.selectFile(request.FileName);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    // The filter goes back in the same count: the second is found at 1 and reported as 2, an
    // unlisted one as -1 + 1 = 0.
    return TFileDialogAnswer{dialog.selectedFiles().first(), int(filters.indexOf(dialog.selectedNameFilter())) + 1};
}
} // namespace

std::optional<TFileDialogAnswer> ExecuteOpenDialog(const TFileDialogRequest &request) {
    return ExecuteFileDialog(request, false);
}

std::optional<TFileDialogAnswer> ExecuteSaveDialog(const TFileDialogRequest &request) {
    return ExecuteFileDialog(request, true);
}

// Calls answered once before returning, on a cancel too, then with an empty optional.
void AskForOpenFile(const TFileDialogRequest &request,
                    const std::function<void(const std::optional<TFileDialogAnswer> &)> &answered) {
    answered(ExecuteOpenDialog(request));
}

} // namespace Platform
