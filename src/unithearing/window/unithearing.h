// SPDX-License-Identifier: GPL-3.0-or-later
// The hearing module on the main window: the speaker button's menu (what the speaker plays, the
// comparison with s(x) on Ctrl+B, "Volume ..."), the graph menu's "Build up the series" (F4; Space
// pauses it, Esc ends it where it started), "Open a sound file ..." and "Record from the microphone
// ...", and the dialogs they open: the volume and build-up rate, and the sound dialog, which records
// with a level meter, shows what was found (the frequency, which the user may correct, and how many
// periods are averaged) and makes the sound the user-defined set. The main window does not know it.
#pragma once

#include "unithearing/engine/hearingstate.h"
#include "unithearing/engine/recordedsound.h"
#include "StdUnits/UnitLanguage/unitlanguage.h"

#include <QDialog>

#include <optional>

class QAction;
class QDialogButtonBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QSlider;
class QSpinBox;
class QTimer;
class TFormMain;

// " Sinuflex - Volume": the playback's volume (a slider and a field, 0 to 100 %, heard at once) and the
// build-up's steps a second. Both are kept in the settings.
class TFormVolume : public QDialog {
    Q_OBJECT
public:
    explicit TFormVolume(QWidget *parent);
    QLabel *LabelVolume = nullptr;
    QSlider *SliderVolume = nullptr;
    QSpinBox *SpinVolume = nullptr;
    QLabel *LabelBuildUpRate = nullptr;
    QSpinBox *SpinBuildUpRate = nullptr;
    QDialogButtonBox *Buttons = nullptr;
};

// " Sinuflex - Sound": a sound file's or a recording's period as the user-defined set. For a recording
// it records first (its length, the Record button, a level meter); then it shows what the sound is, the
// frequency found and the periods averaged, and OK makes the set; Cancel (Esc) leaves everything as it
// was. A bad sound is told in a message box and changes nothing.
class TFormSound : public QDialog {
    Q_OBJECT
public:
    // A sound file read already, or (without one) a recording still to be made.
    TFormSound(TFormMain &formMain, std::optional<TSoundInput> input);
    ~TFormSound() override;

    QLabel *LabelDescription = nullptr;
    QLabel *LabelRecordSeconds = nullptr;
    QSpinBox *SpinRecordSeconds = nullptr;
    QPushButton *ButtonRecord = nullptr;
    QProgressBar *LevelMeter = nullptr;
    QLabel *LabelFrequency = nullptr;
    QLineEdit *EditFrequency = nullptr;
    QLabel *LabelPeriods = nullptr;
    QSpinBox *SpinPeriods = nullptr;
    QLabel *LabelMessage = nullptr;
    QDialogButtonBox *Buttons = nullptr;

    // The sound it shows, once there is one.
    const std::optional<TSoundInput> &Input() const { return Sound; }
    // The period it takes (samples), from the frequency field.
    double Period() const { return CurrentPeriod; }

    void ButtonRecordOnClick();
    // A recording that ended: checked and shown, or told and dropped.
    void RecordingFinished(const Platform::TMonoSound &sound);
    void RecordingFailed(const QString &why);
    // The frequency field's text taken (Enter or leaving it): a valid one sets the period.
    bool EditFrequencyOnAccept();

protected:
    void done(int result) override;

private:
    TFormMain &FormMain;
    std::optional<TSoundInput> Sound;
    double CurrentPeriod = 0;
    void ChangeLanguage(TLanguage language);
    void ShowSound();
};

// The one sound dialog while it is open, else null (for the tests).
extern TFormSound *FormSound;

// The start step of the module's windows, after its computation's (InitializeHearingModule).
void InitializeHearingWindows();
// The commands of the menus and keys.
void PopupMenuItemOpenSoundFileOnClick(TFormMain &form);
void PopupMenuItemRecordOnClick(TFormMain &form);
void StartBuildUp(TFormMain &form);
void PauseBuildUp();
void EndBuildUp(TFormMain &form, bool backToStart);
void ShowFormVolume(TFormMain &form);
// The items in a main window.
QAction *PopupMenuItemBuildUp(const TFormMain &form);
QAction *PopupMenuItemOpenSoundFile(const TFormMain &form);
QAction *PopupMenuItemRecord(const TFormMain &form);
QAction *SpeakerMenuItemPlays(const TFormMain &form, TSpeakerPlays plays);
QAction *SpeakerMenuItemCompare(const TFormMain &form);
QAction *SpeakerMenuItemVolume(const TFormMain &form);
