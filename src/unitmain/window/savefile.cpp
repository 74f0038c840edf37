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

// The confirmed answer kept, then the type decided by the extension alone, not the filter in use.
TFileChoice TakeDialogAnswer(TFileLocation &location, const TFileRequest &request,
                             const std::optional<Platform::TFileDialogAnswer> &answer) {
    if (!answer)
        return TFileChoice::Cancelled;
    StoreDialogAnswer(location, *answer);
    if (request.TakeFileType && !request.TakeFileType(location.Ext)) {
        ActOnFileOutcome(FileErrorMessage(WithFirstMarker(request.FileTypeRefusedText, location.Ext),
                                          MessageBoxCaptionError[Language]));
        return TFileChoice::TypeRefused;
    }
    return TFileChoice::Accepted;
}

Platform::TFileDialogRequest DialogRequest(const TFileLocation &location, const TFileRequest &request) {
    const TLanguage L = Language;
    return Platform::TFileDialogRequest{
        request.Title,      location.Path,
        request.FileName,   request.Filter,
        location.FilterIndex, request.DefaultExt,
        Platform::TFileDialogWords{DialogWordFileName[L], DialogWordFileType[L], DialogWordSave[L], DialogWordCancel[L]}};
}
} // namespace

TFileChoice AskForFileToSave(TFileLocation &location, const TFileRequest &request) {
    return TakeDialogAnswer(location, request, Platform::ExecuteSaveDialog(DialogRequest(location, request)));
}

void AskForFileToOpen(TFileLocation &location, const TFileRequest &request,
                      const std::function<void(TFileChoice)> &chosen) {
    Platform::AskForOpenFile(DialogRequest(location, request),
                             [&location, request, chosen](const std::optional<Platform::TFileDialogAnswer> &answer) {
                                 chosen(TakeDialogAnswer(location, request, answer));
                             });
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
    if (AskForFileToSave(location, request) == TFileChoice::Accepted)
        ActOnFileOutcome(write(location.Spec));
}
