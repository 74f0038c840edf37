// SPDX-License-Identifier: GPL-3.0-or-later
// The file helper of the windows: dialog, stored answer, type check and refusal, writer and outcome.
#include "unitmain/window/savefile.h"

#include "unitmain/engine/filelocation.h"
#include "platform/ui.h"
#include "unitmain/engine/texts.h"

namespace {
// What the user confirmed is kept at once, also when its type is refused afterwards.
void StoreDialogAnswer(TFileLocation &location, const Platform::TFileDialogAnswer &answer) {
    location.FilterIndex = answer.FilterIndex;
    location.Spec = answer.FileSpec;
    SplitFileLocation(location);
}
} // namespace

TFileChoice AskForFile(TFileDialogKind kind, TFileLocation &location, const TFileRequest &request) {
    const Platform::TFileDialogRequest dialog{request.Title,      location.Path,        request.FileName,
                                              request.Filter,     location.FilterIndex, request.DefaultExt};
    const auto answer =
        kind == TFileDialogKind::Save ? Platform::ExecuteSaveDialog(dialog) : Platform::ExecuteOpenDialog(dialog);
    if (!answer)
        return TFileChoice::Cancelled;
    StoreDialogAnswer(location, *answer);
    // The extension alone decides, not the filter in use.
    if (request.TakeFileType && !request.TakeFileType(location.Ext)) {
        ActOnFileOutcome(FileErrorMessage(WithFirstMarker(request.FileTypeRefusedText, location.Ext),
                                          MessageBoxCaptionError[Language]));
        return TFileChoice::TypeRefused;
    }
    return TFileChoice::Accepted;
}

void ActOnFileOutcome(const TFileOutcome &outcome) {
    if (outcome.ErrorBeep) {
        Platform::MessageBeep(Platform::TBeepKind::Error);
        if (!outcome.MessageText.isEmpty())
            Platform::ShowMessageBox(outcome.MessageText, outcome.MessageCaption, QMessageBox::Critical);
    }
    for (int beep = 0; beep < outcome.DefaultBeeps; ++beep)
        Platform::MessageBeep(Platform::TBeepKind::Default);
}

void SaveFileFromDialog(TFileLocation &location, const TFileRequest &request,
                        const std::function<TFileOutcome(const QString &FileSpec)> &write) {
    if (AskForFile(TFileDialogKind::Save, location, request) == TFileChoice::Accepted)
        ActOnFileOutcome(write(location.Spec));
}
