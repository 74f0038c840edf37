// The main window's sound buttons: the play button that loops the tone of the partial sum, and the save
// button that writes it as a WAV file of the chosen play time.
#include "mainwindow.h"

#include "filelocation.h"
#include "platform/ui.h"
#include "sound.h"
#include "state.h"
#include "texts.h"

#include <QToolButton>

namespace {
// The message text with its first "%1" replaced; the replacement itself is never read as a marker.
QString WithFirstMarker(const QString &text, const QString &replacement) {
    QString result = text;
    const qsizetype at = result.indexOf(QLatin1String("%1"));
    if (at >= 0)
        result.replace(at, 2, replacement);
    return result;
}
} // namespace

void TFormMain::SpeedButtonSoundOnClick() {
    CommitPendingEdits();
    SwitchSound(SpeedButtonSound->isChecked());
}

void TFormMain::SpeedButtonSoundFileSaveAsOnClick() {
    CommitPendingEdits();
    TFileLocation &soundFile = Files.SoundFile;
    const Platform::TFileDialogRequest request{SaveDialogTitleWavFile[Language], soundFile.Path, soundFile.Name,
                                               SaveDialogFilterWavFile[Language], soundFile.FilterIndex,
                                               QStringLiteral(".wav")};
    const std::optional<Platform::TFileDialogAnswer> answer = Platform::ExecuteSaveDialog(request);
    if (!answer)
        return;

    soundFile.FilterIndex = answer->FilterIndex;
    soundFile.Spec = answer->FileSpec;
    SplitFileLocation(soundFile);
    // The extension alone decides, not the filter in use.
    Files.SoundFileType = soundFile.Ext.compare(QLatin1String(".wav"), Qt::CaseInsensitive) == 0 ? SoundFileTypeWav
                                                                                                  : InvalidSoundFileType;
    if (Files.SoundFileType == InvalidSoundFileType) {
        Platform::MessageBeep(Platform::TBeepKind::Error);
        Platform::ShowMessageBox(WithFirstMarker(MessageBoxTextSoundFileTypeCannotBeSaved[Language], soundFile.Ext),
                                 MessageBoxCaptionError[Language], QMessageBox::Critical);
        return;
    }

    switch (WriteSoundFile(soundFile.Spec, MemWavFile)) {
    case TSoundFileResult::Written:
        break;
    case TSoundFileResult::TooLarge:
        // Only a hand-edited settings file holds such a play time; say what would fit.
        Platform::MessageBeep(Platform::TBeepKind::Error);
        Platform::ShowMessageBox(MessageBoxTextSoundFileTooLarge[Language]
                                     .arg(Settings.SoundFilePlayTime)
                                     .arg(MaxSoundFilePlayTime(MemWavFile)),
                                 MessageBoxCaptionError[Language], QMessageBox::Critical);
        break;
    case TSoundFileResult::NoImage:
        Platform::MessageBeep(Platform::TBeepKind::Error);
        Platform::ShowMessageBox(MessageBoxTextSoundFileNeedsZoomFactor1[Language], MessageBoxCaptionError[Language],
                                 QMessageBox::Critical);
        break;
    case TSoundFileResult::WriteFailed:
        Platform::MessageBeep(Platform::TBeepKind::Error);
        break;
    }
}
