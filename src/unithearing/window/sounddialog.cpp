// SPDX-License-Identifier: GPL-3.0-or-later
// The sound dialog: "Open a sound file ..." and "Record from the microphone ...", the level meter, the
// frequency found and the periods averaged, and the messages of a bad sound.
#include "unithearing/window/unithearing.h"

#include "unithearing/engine/hearingstate.h"
#include "unithearing/engine/hearingtexts.h"
#include "unitmain/engine/filelocation.h"
#include "unitmain/engine/state.h"
#include "unitmain/engine/texts.h"
#include "unitmain/window/mainwindow.h"
#include "unitmain/window/savefile.h"
#include "platform/soundinput.h"
#include "platform/ui.h"

#include <QDialogButtonBox>
#include <QDoubleValidator>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>

#include <cmath>

// Turns a sound file or a microphone recording into the user-defined coefficient set. Both
// commands commit the pending edits and end in OpenSound: a file is read and checked before the
// dialog exists, while a recording opens it without a sound and brings one later through
// RecordingFinished. ShowSound fills the fields from the sound's estimate, EditFrequencyOnAccept
// turns the frequency text into CurrentPeriod, and done makes the set from that period and the
// number of periods. The recorder's callbacks point into the dialog, so they are set and cleared
// with its lifetime.
TFormSound *FormSound = nullptr;

namespace {

// Makes an accessible name from a caption by dropping every "&" and ":": "&Length:" becomes
// "Length".
QString Plain(const QString &caption) { return QString(caption).remove(u'&').remove(u':'); }

// Writes in the default locale, the same one EditFrequencyOnAccept parses with, so a number put
// into the frequency field can be read back.
QString Number(double value, int decimals) { return QLocale().toString(value, 'f', decimals); }

// The name a message gives the sound.
QString SoundName(const TSoundInput &input) {
    // An empty file name stands for a recording.
    return input.FileName.isEmpty() ? RecordingName[Language] : input.FileName;
}

// Tells why a sound cannot be the set; false when there is nothing to tell.
bool TellSoundError(const TSoundInputResult &result, const QString &fileName) {
    const TLanguage L = Language;
    // A failed read may leave the input without a file name; the caller's name then fills in.
    // RecordingFinished passes an empty one, so its messages fall back to RecordingName.
    const QString name = result.Input.FileName.isEmpty() && !fileName.isEmpty() ? fileName : SoundName(result.Input);
    QString text;
    switch (result.Error) {
    case TSoundInputError::None: return false;
    case TSoundInputError::NotReadable: text = MessageBoxTextSoundFileNotReadable[L].arg(name, result.Why); break;
    case TSoundInputError::NotSoundFile:
        text = MessageBoxTextNoSoundFile[L].arg(name, Platform::SoundFileFormatNames(), result.Why);
        break;
    case TSoundInputError::NoDecoder: text = MessageBoxTextNoSoundDecoder[L].arg(result.Why); break;
    case TSoundInputError::SampleRate:
        text = MessageBoxTextSoundSampleRate[L].arg(name).arg(result.Input.Sound.SampleRate);
        break;
    case TSoundInputError::Empty: text = MessageBoxTextSoundEmpty[L].arg(name); break;
    case TSoundInputError::Silent: text = MessageBoxTextSoundSilent[L].arg(name); break;
    case TSoundInputError::NotPeriodic:
        text = MessageBoxTextSoundNotPeriodic[L].arg(name, Number(MinSoundFrequency, 1), Number(MaxSoundFrequency, 0));
        break;
    }
    Platform::MessageBeep(Platform::TBeepKind::Error);
    Platform::ShowMessageBox(text, MessageBoxCaptionSound[L], QMessageBox::Warning);
    return true;
}

} // namespace

// All widgets are created in both modes, so ChangeLanguage and ShowSound can use them without null
// checks.
TFormSound::TFormSound(TFormMain &formMain, std::optional<TSoundInput> input)
    : QDialog(&formMain), FormMain(formMain), Sound(std::move(input)) {
    // The mode is fixed here. A recording that fills Sound later leaves the record controls
    // visible, so another one can be made.
    const bool recording = !Sound;
    LabelDescription = new QLabel(this);
    LabelDescription->setWordWrap(true);
    LabelRecordSeconds = new QLabel(this);
    SpinRecordSeconds = new QSpinBox(this);
    SpinRecordSeconds->setRange(MinRecordSeconds, MaxRecordSeconds);
    SpinRecordSeconds->setValue(Hearing.RecordSeconds);
    LabelRecordSeconds->setBuddy(SpinRecordSeconds);
    ButtonRecord = new QPushButton(this);
    LevelMeter = new QProgressBar(this);
    LevelMeter->setRange(0, 100);
    LevelMeter->setValue(0);
    LevelMeter->setTextVisible(false);
    LabelFrequency = new QLabel(this);
    EditFrequency = new QLineEdit(this);
    // Only a coarse filter while typing. The real bounds depend on the sound and are checked in
    // EditFrequencyOnAccept.
    EditFrequency->setValidator(new QDoubleValidator(0, 1e6, 3, EditFrequency));
    LabelFrequency->setBuddy(EditFrequency);
    LabelPeriods = new QLabel(this);
    SpinPeriods = new QSpinBox(this);
    LabelPeriods->setBuddy(SpinPeriods);
    LabelMessage = new QLabel(this);
    LabelMessage->setWordWrap(true);
    Buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);

    auto *layout = new QGridLayout(this);
    int row = 0;
    layout->addWidget(LabelDescription, row++, 0, 1, 3);
    if (recording) {
        layout->addWidget(LabelRecordSeconds, row, 0);
        layout->addWidget(SpinRecordSeconds, row, 1);
        layout->addWidget(ButtonRecord, row++, 2);
        layout->addWidget(LevelMeter, row++, 0, 1, 3);
    } else {
        // These widgets are children of the dialog but stand in no layout here; unhidden, they
        // would appear over its top left corner.
        for (QWidget *widget : {static_cast<QWidget *>(LabelRecordSeconds), static_cast<QWidget *>(SpinRecordSeconds),
                                static_cast<QWidget *>(ButtonRecord), static_cast<QWidget *>(LevelMeter)})
            widget->hide();
    }
    layout->addWidget(LabelFrequency, row, 0);
    layout->addWidget(EditFrequency, row++, 1, 1, 2);
    layout->addWidget(LabelPeriods, row, 0);
    layout->addWidget(SpinPeriods, row++, 1, 1, 2);
    layout->addWidget(LabelMessage, row++, 0, 1, 3);
    layout->addWidget(Buttons, row, 0, 1, 3);
    setMinimumWidth(420);

    connect(ButtonRecord, &QPushButton::clicked, this, &TFormSound::ButtonRecordOnClick);
    connect(EditFrequency, &QLineEdit::editingFinished, this, [this] { EditFrequencyOnAccept(); });
    connect(Buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(Buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // Enter in the frequency field takes the frequency, and does not close the dialog.
    Buttons->button(QDialogButtonBox::Ok)->setAutoDefault(false);
    Buttons->button(QDialogButtonBox::Ok)->setDefault(false);

    if (Platform::TSoundRecorder *recorder = Platform::SoundRecorder()) {
        // The level is scaled to the meter's percent range: 0.25 shows as 25. QProgressBar ignores
        // a value outside its range, so a level of 1.2 would leave the bar where it was.
        recorder->OnLevel = [this](double level) { LevelMeter->setValue(int(std::lround(100 * level))); };
        recorder->OnFinished = [this](const Platform::TMonoSound &sound) { RecordingFinished(sound); };
        recorder->OnFailed = [this](const QString &why) { RecordingFailed(why); };
    }
    ChangeLanguage(Language);
    ShowSound();
    FormSound = this;
}

// The callbacks hold this dialog's pointer and must not outlive it. FormSound is cleared only if
// it still names this dialog, since a dialog opened later may have taken its place.
TFormSound::~TFormSound() {
    if (Platform::TSoundRecorder *recorder = Platform::SoundRecorder()) {
        recorder->Cancel();
        recorder->OnLevel = nullptr;
        recorder->OnFinished = nullptr;
        recorder->OnFailed = nullptr;
    }
    if (FormSound == this)
        FormSound = nullptr;
}

// Sets the texts that do not depend on the sound; ShowSound sets the description and the message.
// ButtonRecord gets its recording caption here whatever the recorder is doing.
void TFormSound::ChangeLanguage(TLanguage L) {
    setWindowTitle(QStringLiteral(" ") + ApplicationTitle[L] + QStringLiteral(" - ") + FormSoundCaption[L]);
    LabelRecordSeconds->setText(LabelRecordSecondsCaption[L]);
    // Each control is named by its caption for screen readers, and its hint serves as both
    // description and tool tip. The table copies the widget pointers, so the widgets must exist
    // before this runs.
    const std::array<std::tuple<QWidget *, const TMultilingualString *, const TMultilingualString *>, 5> controls{{
        {SpinRecordSeconds, &LabelRecordSecondsCaption, &SpinRecordSecondsHint},
        {ButtonRecord, &ButtonRecordCaption, &ButtonRecordHint},
        {LevelMeter, &LevelMeterName, &LevelMeterHint},
        {EditFrequency, &LabelFrequencyCaption, &EditFrequencyHint},
        {SpinPeriods, &LabelPeriodsCaption, &SpinPeriodsHint},
    }};
    for (const auto &[control, name, hint] : controls) {
        control->setAccessibleName(Plain((*name)[L]));
        control->setAccessibleDescription((*hint)[L]);
        control->setToolTip((*hint)[L]);
    }
    ButtonRecord->setText(ButtonRecordCaption[L]);
    LabelFrequency->setText(LabelFrequencyCaption[L]);
    LabelPeriods->setText(LabelPeriodsCaption[L]);
}

// What the sound is, the frequency found and the periods that fit; without a sound yet only the
// recording's controls can be used.
void TFormSound::ShowSound() {
    const TLanguage L = Language;
    const bool have = Sound.has_value();
    EditFrequency->setEnabled(have);
    SpinPeriods->setEnabled(have);
    Buttons->button(QDialogButtonBox::Ok)->setEnabled(have);
    // Without a sound CurrentPeriod keeps its value, and the disabled OK button keeps it from
    // being used.
    if (!have) {
        LabelDescription->setText(RecordingPromptText[L]);
        return;
    }
    const TSoundInput &s = *Sound;
    // The length is samples divided by sample rate: 88200 samples at 44100 Hz give 2.00.
    LabelDescription->setText(SoundDescriptionText[L].arg(SoundName(s), s.Format.isEmpty() ? QStringLiteral("PCM") : s.Format,
                                                          Number(double(s.Sound.Samples.size()) / s.Sound.SampleRate, 2))
                                  .arg(s.Sound.SampleRate)
                                  .arg(s.Sound.Channels));
    LabelMessage->setText(s.Cut ? SoundCutText[L].arg(Number(s.FileSeconds, 1)) : QString());
    // The period is counted in samples, so frequency is sample rate divided by period: 100 samples
    // at 44100 Hz show as 441.00. The estimate's period must not be zero.
    CurrentPeriod = s.Estimate.Period;
    EditFrequency->setText(Number(s.Sound.SampleRate / CurrentPeriod, 2));
    const int most = MaxPeriodsAveraged(s.Estimate.Excerpt, CurrentPeriod);
    // The lower limit of 1 keeps the range valid when no whole period fits. A new sound starts
    // with as many periods as fit.
    SpinPeriods->setRange(1, std::max(1, most));
    SpinPeriods->setValue(std::max(1, most));
}

// Runs when the field is left or Enter is pressed, and again from done. True means that
// CurrentPeriod matches a valid frequency; on invalid text the period stays, and its frequency is
// put back into the field.
bool TFormSound::EditFrequencyOnAccept() {
    if (!Sound)
        return false;
    const TSoundInput &s = *Sound;
    bool ok = false;
    const double frequency = QLocale().toDouble(EditFrequency->text(), &ok);
    // One period must fit the sound and hold at least two samples.
    const double lowest = s.Sound.SampleRate / double(std::max<long long>(s.Estimate.Excerpt.Length, 2));
    // An excerpt of 44100 samples at 44100 Hz allows 1 to 22050 Hz. With two samples or fewer both
    // bounds meet at half the sample rate, and an empty excerpt causes no division by zero.
    const double highest = s.Sound.SampleRate / 2.0;
    if (!ok || frequency < lowest || frequency > highest) {
        Platform::MessageBeep(Platform::TBeepKind::Default);
        LabelMessage->setText(FrequencyInvalidText[Language].arg(Number(lowest, 2), Number(highest, 0)));
        EditFrequency->setText(Number(s.Sound.SampleRate / CurrentPeriod, 2));
        return false;
    }
    CurrentPeriod = s.Sound.SampleRate / frequency;
    const int most = std::max(1, MaxPeriodsAveraged(s.Estimate.Excerpt, CurrentPeriod));
    // Must be asked before setRange, which changes the maximum and may clamp the value. If the
    // most grows from 8 to 16, a value of 8 follows to 16 while a value of 3 stays.
    const bool all = SpinPeriods->value() == SpinPeriods->maximum();
    SpinPeriods->setRange(1, most);
    if (all)
        SpinPeriods->setValue(most);
    LabelMessage->clear();
    return true;
}

// One button both starts and stops. Stopping leaves the caption alone; RecordingFinished and
// RecordingFailed put it back.
void TFormSound::ButtonRecordOnClick() {
    Platform::TSoundRecorder *recorder = Platform::SoundRecorder();
    if (recorder && recorder->IsRecording()) {
        recorder->Stop();
        return;
    }
    Hearing.RecordSeconds = SpinRecordSeconds->value();
    if (!recorder) {
        RecordingFailed(QStringLiteral("no sound recorder"));
        return;
    }
    // Caption and message change before Start, so that a failure reported from within Start can
    // still reset them afterwards.
    ButtonRecord->setText(ButtonStopRecordingCaption[Language]);
    LabelMessage->setText(RecordingNowText[Language]);
    // Start gets milliseconds: 3 seconds become 3000.
    recorder->Start(Hearing.RecordSeconds * 1000);
}

void TFormSound::RecordingFinished(const Platform::TMonoSound &sound) {
    ButtonRecord->setText(ButtonRecordCaption[Language]);
    LevelMeter->setValue(0);
    LabelMessage->clear();
    const TSoundInputResult result = SoundInputOfRecording(sound);
    if (TellSoundError(result, {}))
        return;
    // Sound is replaced only after the check, so a bad recording leaves an earlier good one in
    // use. ShowSound must follow, because it takes CurrentPeriod from the new estimate.
    Sound = result.Input;
    ShowSound();
}

// Also called directly by ButtonRecordOnClick when there is no recorder. A sound recorded earlier
// stays and can still be accepted.
void TFormSound::RecordingFailed(const QString &why) {
    ButtonRecord->setText(ButtonRecordCaption[Language]);
    LevelMeter->setValue(0);
    LabelMessage->clear();
    Platform::MessageBeep(Platform::TBeepKind::Error);
    Platform::ShowMessageBox(MessageBoxTextNoRecording[Language].arg(why), MessageBoxCaptionSound[Language],
                             QMessageBox::Warning);
}

// OK makes the set from the frequency and periods shown; a frequency still being typed is taken first.
void TFormSound::done(int result) {
    if (result == QDialog::Accepted) {
        // The order counts: EditFrequencyOnAccept may change both CurrentPeriod and the number of
        // periods, which are read only after it. Returning without QDialog::done keeps the dialog
        // open.
        if (!Sound || !EditFrequencyOnAccept() || !MakeUserDefinedSetFromSound(*Sound, CurrentPeriod, SpinPeriods->value())) {
            Platform::MessageBeep(Platform::TBeepKind::Default);
            return;
        }
        FormMain.ShowFourierCoefficientSet(FourierCoefficientSetUserFunction);
    }
    // Reached by Cancel and by an OK that made the set; a refused OK has returned above and leaves
    // a running recording going.
    if (Platform::TSoundRecorder *recorder = Platform::SoundRecorder())
        recorder->Cancel();
    QDialog::done(result);
}

// ----- the commands -------------------------------------------------------------------------------

namespace {
// The dialog deletes itself when closed. open() returns at once, so the caller gets no result and
// the outcome is handled in done.
void OpenSound(TFormMain &form, std::optional<TSoundInput> input) {
    auto *dialog = new TFormSound(form, std::move(input));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->open();
}
} // namespace

void PopupMenuItemOpenSoundFileOnClick(TFormMain &form) {
    form.CommitPendingEdits();
    TFileLocation &file = SoundInputFile;
    // The formats this home opens, named in the filter: WAV, FLAC, OGG on Linux, WAV elsewhere.
    const QString filter =
        OpenDialogFilterSoundFile[Language].arg(Platform::SoundFileFormatNames(), Platform::SoundFilePatterns());
    // Every extension is taken: the reader tells what it cannot read.
    const TFileRequest request{OpenDialogTitleSoundFile[Language], file.Name + file.Ext, filter, {}, {}, {}};
    // The answer comes through a callback that may run after this function has returned. It
    // therefore captures only the form and reads the chosen file from SoundInputFile, not from the
    // locals here.
    AskForFileToOpen(file, request, [&form](TFileChoice choice) {
        if (choice != TFileChoice::Accepted)
            return;
        const TFileLocation &chosen = SoundInputFile;
        // The file is read and checked before any dialog opens, so a bad one leads to a message
        // alone.
        const TSoundInputResult result = ReadSoundInputFile(chosen.Spec);
        if (TellSoundError(result, chosen.Name + chosen.Ext))
            return;
        OpenSound(form, result.Input);
    });
}

// Opens the dialog without a sound, which puts it in recording mode.
void PopupMenuItemRecordOnClick(TFormMain &form) {
    form.CommitPendingEdits();
    OpenSound(form, std::nullopt);
}
