// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's sound buttons: the play button that loops the tone of the partial sum, and the save
// button that writes it as a WAV file of the chosen play time.
#include "unitmain/window/mainwindow.h"

#include "unitmain/window/savefile.h"
#include "unitmain/engine/sound.h"
#include "unitmain/engine/state.h"
#include "unitmain/engine/texts.h"

#include <QToolButton>

void TFormMain::SpeedButtonSoundOnClick() {
    CommitPendingEdits();
    SwitchSound(SpeedButtonSound->isChecked());
}

void TFormMain::SpeedButtonSoundFileSaveAsOnClick() {
    CommitPendingEdits();
    TFileLocation &soundFile = Files.SoundFile;
    // The dialog offers the last file's name without its extension.
    SaveFileFromDialog(soundFile,
                       TFileRequest{SaveDialogTitleWavFile[Language], soundFile.Name, SaveDialogFilterWavFile[Language],
                                    QStringLiteral(".wav"),
                                    FileTypeCheck(Files.SoundFileType, SoundFileTypeOfExtension),
                                    MessageBoxTextSoundFileTypeCannotBeSaved[Language]},
                       SaveSoundFile);
}
