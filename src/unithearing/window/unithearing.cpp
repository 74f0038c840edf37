// SPDX-License-Identifier: GPL-3.0-or-later
// The hearing module's items and keys on the main window, the build-up, and the volume dialog.
#include "unithearing/window/unithearing.h"

#include "unithearing/engine/hearingextension.h"
#include "unithearing/engine/hearingstate.h"
#include "unithearing/engine/hearingtexts.h"
#include "unitmain/engine/mainnotices.h"
#include "unitmain/engine/state.h"
#include "unitmain/engine/texts.h"
#include "unitmain/window/attachments.h"
#include "unitmain/window/mainwindow.h"
#include "platform/ui.h"

#include <QAction>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QPointer>
#include <QSlider>
#include <QSpinBox>
#include <QTimer>

#include <array>

namespace {
// Attaches the hearing commands to the main window's menus and keys, and runs the build-up and the
// volume dialog. InitializeHearingWindows keeps the numbers of the attached items, by which the
// accessors find an item's action in a given window. A build-up consists of the shared BuildUp
// state and a timer: StartBuildUp sets both, each tick lets BuildUpStep raise the highest-harmonic
// field, and EndBuildUp stops them. The listener reports a changed harmonic selection to the
// speaker and drops the build-up when the window closes.
int BuildUpItem = -1;
int OpenSoundFileItem = -1;
int RecordItem = -1;
// Indexed by the TSpeakerPlays value, not by the order in which the items are attached.
std::array<int, SpeakerPlaysCount> PlaysItems{};
int CompareItem = -1;
int VolumeItem = -1;

// The build-up's clock: a child of the main window it builds up in.
QPointer<QTimer> BuildUpTimer;

// One tick of the timer. The field is compared before the pause is looked at, so a change made
// during a pause also ends the build-up, at the next tick.
void BuildUpStep(TFormMain &form) {
    QSpinBox *spin = form.SpinEditMaxHarmonic;
    // The user changed the highest harmonic meanwhile: the build-up gives way.
    if (spin->value() != BuildUp.CurrentN) {
        // Passing false leaves the value the user chose in the field.
        EndBuildUp(form, false);
        return;
    }
    if (BuildUp.Paused)
        return;
    spin->setValue(NextBuildUpN(BuildUp.CurrentN, BuildUp.TargetN));
    // The field skips the harmonics the set has no terms at (the odd ones of the square wave).
    BuildUp.CurrentN = spin->value();
    // CurrentN was read back from the field: if 4 became 5 there, keeping 4 would make the next
    // tick mistake the difference for a user's change. The comparison is >= because such a skip
    // may also pass the target.
    if (BuildUp.CurrentN >= BuildUp.TargetN)
        EndBuildUp(form, false);
}

// The speaker's choices are radio items: choosing one unmarks the others.
void ChoosePlays(TFormMain &form, TSpeakerPlays plays) {
    form.CommitPendingEdits();
    SetSpeakerPlays(plays);
    // Every mark is set anew, including that of the clicked item, which a click on the current
    // choice may have switched off. Items the window does not have are skipped.
    for (int k = 0; k < SpeakerPlaysCount; ++k)
        if (QAction *item = SpeakerMenuItemPlays(form, TSpeakerPlays(k)))
            item->setChecked(k == plays);
}

// The choice is a template parameter so that the lambdas can use it without capturing anything.
template <int Plays>
void AttachPlaysItem() {
    PlaysItems[Plays] = AttachSpeakerMenuItem(
        {&SpeakerPlaysCaption[Plays], nullptr, [] { return SpeakerPlaysAvailable(TSpeakerPlays(Plays)); }, {},
         [](TFormMain &form, QAction &) { ChoosePlays(form, TSpeakerPlays(Plays)); },
         [] { return Hearing.SpeakerPlays == Plays; }});
}

// The tone follows the selected harmonic while it plays one.
struct THearingListener final : TMainListener {
    // The row last reported, -1 for no selected harmonic. The first repaint without a selection
    // therefore reports nothing.
    int LastRow = -1;
    // Repaints also come without a new selection, so the speaker is told only when the row differs
    // from the last one.
    void GraphRepainted() override {
        const int row = Editor.HarmonicsColRowValid ? Editor.HarmonicsRow : -1;
        if (row != LastRow) {
            LastRow = row;
            SpeakerSelectionChanged();
        }
    }
    // Only the state is cleared and the field is left alone. The timer is a child of the window
    // and goes with it, which sets BuildUpTimer to null.
    void MainWindowClosing() override { BuildUp = {}; }
};

} // namespace

// ----- the build-up -------------------------------------------------------------------------------

void StartBuildUp(TFormMain &form) {
    // While a build-up runs, this command pauses or resumes it instead of starting another.
    form.CommitPendingEdits();
    if (BuildUp.Running) {
        PauseBuildUp();
        return;
    }
    const int first = BuildUpFirstN();
    // The target is read before the field is lowered to the first harmonic, and it is the value
    // EndBuildUp can go back to.
    const int target = Coefficients.N;
    if (first >= target) {
        Platform::MessageBeep(Platform::TBeepKind::Default);
        return;
    }
    BuildUp = {true, false, target, first};
    form.SpinEditMaxHarmonic->setValue(first);
    // Read back because the field may settle on another harmonic than the one set; otherwise the
    // first tick would see a difference and stop.
    BuildUp.CurrentN = form.SpinEditMaxHarmonic->value();
    // One timer serves all build-ups of a window. The QPointer is null again once that window is
    // destroyed, and a new timer is then made for the next.
    if (!BuildUpTimer) {
        BuildUpTimer = new QTimer(&form);
        QObject::connect(BuildUpTimer, &QTimer::timeout, &form, [&form] { BuildUpStep(form); });
    }
    BuildUpTimer->start(BuildUpInterval());
}

// Only flips a flag: the timer keeps ticking and BuildUpStep returns early, so a second call
// resumes from the same harmonic.
void PauseBuildUp() {
    if (BuildUp.Running)
        BuildUp.Paused = !BuildUp.Paused;
}

// With backToStart the field returns to the harmonic it had before the start. Started at 20 and
// ended at 7, it goes to 20 with true and stays at 7 with false. Does nothing when no build-up
// runs.
void EndBuildUp(TFormMain &form, bool backToStart) {
    if (!BuildUp.Running)
        return;
    if (BuildUpTimer)
        BuildUpTimer->stop();
    // The target is saved because the next line clears it. The state is cleared before the field
    // changes, so whatever reacts to that change no longer finds a build-up running.
    const int target = BuildUp.TargetN;
    BuildUp = {};
    if (backToStart && form.SpinEditMaxHarmonic->value() != target)
        form.SpinEditMaxHarmonic->setValue(target);
}

// ----- the volume dialog --------------------------------------------------------------------------

TFormVolume::TFormVolume(QWidget *parent) : QDialog(parent) {
    const TLanguage L = Language;
    setWindowTitle(QStringLiteral(" ") + ApplicationTitle[L] + QStringLiteral(" - ") + FormVolumeCaption[L]);
    auto plain = [](const QString &caption) { return QString(caption).remove(u'&').remove(u':'); };
    LabelVolume = new QLabel(LabelVolumeCaption[L], this);
    SliderVolume = new QSlider(Qt::Horizontal, this);
    SliderVolume->setRange(0, 100);
    SliderVolume->setPageStep(10);
    SpinVolume = new QSpinBox(this);
    SpinVolume->setRange(0, 100);
    SpinVolume->setSuffix(QStringLiteral(" %"));
    LabelVolume->setBuddy(SliderVolume);
    LabelBuildUpRate = new QLabel(LabelBuildUpRateCaption[L], this);
    SpinBuildUpRate = new QSpinBox(this);
    SpinBuildUpRate->setRange(MinBuildUpRate, MaxBuildUpRate);
    LabelBuildUpRate->setBuddy(SpinBuildUpRate);
    Buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    for (QWidget *control : {static_cast<QWidget *>(SliderVolume), static_cast<QWidget *>(SpinVolume)}) {
        control->setAccessibleName(plain(LabelVolumeCaption[L]));
        control->setAccessibleDescription(SliderVolumeHint[L]);
        control->setToolTip(SliderVolumeHint[L]);
    }
    SpinBuildUpRate->setAccessibleName(plain(LabelBuildUpRateCaption[L]));
    SpinBuildUpRate->setAccessibleDescription(SpinBuildUpRateHint[L]);
    SpinBuildUpRate->setToolTip(SpinBuildUpRateHint[L]);

    auto *layout = new QGridLayout(this);
    layout->addWidget(LabelVolume, 0, 0);
    layout->addWidget(SliderVolume, 0, 1);
    layout->addWidget(SpinVolume, 0, 2);
    layout->addWidget(LabelBuildUpRate, 1, 0);
    layout->addWidget(SpinBuildUpRate, 1, 2);
    layout->addWidget(Buttons, 2, 0, 1, 3);
    layout->setColumnMinimumWidth(1, 200);

    // The values are set before the signals are connected, so opening the dialog writes nothing
    // back.
    SliderVolume->setValue(Hearing.Volume);
    SpinVolume->setValue(Hearing.Volume);
    SpinBuildUpRate->setValue(Hearing.BuildUpRate);
    // The slider leads: typing 40 in the field moves the slider, which calls SetVolume(40) once.
    // Setting the field to the 40 it already holds emits no signal, which ends the circle.
    connect(SliderVolume, &QSlider::valueChanged, this, [this](int value) {
        SpinVolume->setValue(value);
        SetVolume(value);
    });
    connect(SpinVolume, &QSpinBox::valueChanged, SliderVolume, &QSlider::setValue);
    connect(SpinBuildUpRate, &QSpinBox::valueChanged, this, [](int value) {
        // Stored first, so that BuildUpInterval() is asked with the new rate in place. With no
        // active timer nothing more is needed, since StartBuildUp asks for the interval itself.
        Hearing.BuildUpRate = value;
        if (BuildUpTimer && BuildUpTimer->isActive())
            BuildUpTimer->setInterval(BuildUpInterval());
    });
    // The Close button has the reject role, so the button box reports it as rejected.
    connect(Buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

// Shown without blocking the main window, so a running build-up can be watched while its rate
// changes. The dialog deletes itself when closed.
void ShowFormVolume(TFormMain &form) {
    auto *dialog = new TFormVolume(&form);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setObjectName(QStringLiteral("FormVolume"));
    dialog->show();
}

// ----- the items ----------------------------------------------------------------------------------

QAction *PopupMenuItemBuildUp(const TFormMain &form) { return form.AttachedGraphMenuItem(BuildUpItem); }
QAction *PopupMenuItemOpenSoundFile(const TFormMain &form) { return form.AttachedGraphMenuItem(OpenSoundFileItem); }
QAction *PopupMenuItemRecord(const TFormMain &form) { return form.AttachedGraphMenuItem(RecordItem); }
QAction *SpeakerMenuItemPlays(const TFormMain &form, TSpeakerPlays plays) {
    return form.AttachedSpeakerMenuItem(PlaysItems[std::size_t(plays)]);
}
QAction *SpeakerMenuItemCompare(const TFormMain &form) { return form.AttachedSpeakerMenuItem(CompareItem); }
QAction *SpeakerMenuItemVolume(const TFormMain &form) { return form.AttachedSpeakerMenuItem(VolumeItem); }

void InitializeHearingWindows() {
    // The static's initializer runs once, so further calls attach nothing twice.
    static const bool attached = [] {
        // After the analysis module's items: building up the series, then a sound as f.
        BuildUpItem = AttachGraphMenuItem({&PopupMenuItemBuildUpCaption, nullptr, nullptr, QKeySequence(Qt::Key_F4),
                                           [](TFormMain &form, QAction &) { StartBuildUp(form); }});
        OpenSoundFileItem = AttachGraphMenuItem({&PopupMenuItemOpenSoundFileCaption, nullptr, nullptr, {},
                                                 [](TFormMain &form, QAction &) { PopupMenuItemOpenSoundFileOnClick(form); }});
        RecordItem = AttachGraphMenuItem({&PopupMenuItemRecordCaption, nullptr, nullptr, {},
                                          [](TFormMain &form, QAction &) { PopupMenuItemRecordOnClick(form); }});
        AttachWindowKey({Qt::Key_F4, Qt::NoModifier, StartBuildUp});
        // The last function is the key's condition: Space and Escape belong to the build-up only
        // while one runs.
        AttachWindowKey({Qt::Key_Space, Qt::NoModifier, [](TFormMain &) { PauseBuildUp(); }, [] { return BuildUp.Running; }});
        AttachWindowKey({Qt::Key_Escape, Qt::NoModifier, [](TFormMain &form) { EndBuildUp(form, true); },
                         [] { return BuildUp.Running; }});

        AttachSpeakerMenuTitle(&SpeakerMenuName, &SpeakerMenuHint);
        AttachPlaysItem<SpeakerPlaysPartialSum>();
        AttachPlaysItem<SpeakerPlaysSelectedHarmonic>();
        AttachPlaysItem<SpeakerPlaysWithoutSelectedHarmonic>();
        AttachPlaysItem<SpeakerPlaysFunction>();
        AttachPlaysItem<SpeakerPlaysResidual>();
        AttachPlaysItem<SpeakerPlaysRecording>();
        AttachSpeakerMenuItem({});
        // The menu handler takes the state from the item's mark, while the Ctrl+B window key below
        // has no item and flips ComparingWithPartialSum itself.
        CompareItem = AttachSpeakerMenuItem(
            {&MenuItemCompareWithPartialSumCaption, nullptr, nullptr, QKeySequence(Qt::CTRL | Qt::Key_B),
             [](TFormMain &, QAction &item) { SetComparingWithPartialSum(item.isChecked()); },
             [] { return ComparingWithPartialSum; }});
        VolumeItem = AttachSpeakerMenuItem({&MenuItemVolumeCaption, nullptr, nullptr, {},
                                            [](TFormMain &form, QAction &) { ShowFormVolume(form); }});
        AttachWindowKey({Qt::Key_B, Qt::ControlModifier,
                         [](TFormMain &) { SetComparingWithPartialSum(!ComparingWithPartialSum); }});
        // Registered by its address, so it must outlive this function; static storage provides
        // that.
        static THearingListener listener;
        AddMainListener(&listener);
        return true;
    }();
    (void)attached;
}
