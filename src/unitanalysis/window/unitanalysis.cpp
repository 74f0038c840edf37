// SPDX-License-Identifier: GPL-3.0-or-later
// The window "Spectrum and convergence": layout, the smoothing and spectrum controls, the three
// pictures with copying and saving, the lines of numbers, and its place in the settings file.
#include "unitanalysis/window/unitanalysis.h"

#include "unitanalysis/engine/analysispainter.h"
#include "unitanalysis/engine/analysisextension.h"
#include "unitanalysis/engine/analysisstate.h"
#include "unitanalysis/engine/analysistexts.h"
#include "unitmain/engine/coefficientfile.h"
#include "unitanalysis/engine/convergence.h"
#include "unitmain/engine/exportfiles.h"
#include "unitmain/engine/filelocation.h"
#include "unitmain/engine/graph.h"
#include "unitmain/engine/mainnotices.h"
#include "unitmain/window/accessibility.h"
#include "unitmain/window/attachments.h"
#include "unitmain/window/mainwindow.h"
#include "platform/page.h"
#include "platform/ui.h"
#include "unitmain/engine/state.h"
#include "unitmain/engine/texts.h"
#include "unitmain/window/savefile.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

// Shows the spectrum, the convergence and the overshoot as pictures, with the matching numbers
// below and the controls above. Refresh is the central path: it applies the language and the state
// to the controls, updates AnalysisResults, draws the three bitmaps at their widgets' sizes and
// then writes the lines of text. The controls change the shared Analysis state, the smoothing
// through SetSmoothing and the view settings directly. This pointer holds the one window: the
// constructor sets it, the destructor clears it, and the functions at the end test it. Closing
// only hides the window, so showing it again refreshes it.
TFormAnalysis *FormAnalysis = nullptr;

// ----- one picture ---------------------------------------------------------------------------------

TAnalysisPicture::TAnalysisPicture(const QImage &image, QWidget *parent) : QWidget(parent), Image(image) {
    setFocusPolicy(Qt::StrongFocus); // the context-menu key reaches it
    SetAccessibleRole(this, QAccessible::Graphic);
    setMinimumSize(160, 110);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

// Shift+F10 opens the menu as the context-menu key does, in the middle of the picture.
void TAnalysisPicture::keyPressEvent(QKeyEvent *event) {
    if (event->key() == Qt::Key_F10 && (event->modifiers() & ~Qt::KeypadModifier) == Qt::ShiftModifier) {
        event->accept();
        QContextMenuEvent menu(QContextMenuEvent::Keyboard, rect().center(), mapToGlobal(rect().center()));
        contextMenuEvent(&menu);
        return;
    }
    QWidget::keyPressEvent(event);
}

// The image is drawn unscaled from the top left corner, so it must already have the widget's size.
void TAnalysisPicture::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    painter.drawImage(0, 0, Image);
    if (hasFocus()) {
        painter.setPen(QPen(palette().color(QPalette::Highlight), 1, Qt::DotLine));
        // A one-pixel outline reaches one pixel past the rectangle's width and height: at a width
        // of 160 its right edge would fall on column 160, outside 0..159, and be clipped.
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }
}

// The window sets the handlers only after it has made the picture, so an empty one is skipped.
void TAnalysisPicture::resizeEvent(QResizeEvent *event) {
    QWidget::resizeEvent(event);
    if (OnResize)
        OnResize();
}

void TAnalysisPicture::mousePressEvent(QMouseEvent *event) {
    if (event->button() == Qt::LeftButton && OnClick)
        OnClick(event->position().toPoint());
    QWidget::mousePressEvent(event);
}

// exec blocks until the menu closes and gives null when it is dismissed, which matches neither
// action. The actions belong to the menu on the stack, so they are compared before the method
// ends.
void TAnalysisPicture::contextMenuEvent(QContextMenuEvent *event) {
    QMenu menu(this);
    QAction *copy = menu.addAction(PopupMenuItemCopyGraphicCaption[Language]);
    QAction *save = menu.addAction(PopupMenuItemSaveGraphicCaption[Language]);
    const QAction *chosen = menu.exec(event->globalPos());
    if (chosen == copy && OnCopy)
        OnCopy();
    else if (chosen == save && OnSave)
        OnSave();
}

// ----- a line of numbers ---------------------------------------------------------------------------

TAnalysisText::TAnalysisText(QWidget *parent) : QWidget(parent) {
    setFocusPolicy(Qt::TabFocus); // screen readers reach the numbers with the Tab key
    SetAccessibleRole(this, QAccessible::StaticText);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    setFixedHeight(2 * fontMetrics().lineSpacing() + 2);
    setMinimumWidth(100);
}

// Two lines of the font it has: the graph text size gives the window a larger one.
void TAnalysisText::changeEvent(QEvent *event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        setFixedHeight(2 * fontMetrics().lineSpacing() + 2);
}

// The text is painted rather than held in a label, so the accessible name must carry it to screen
// readers. Unchanged text returns early, which spares a repaint and an accessibility notice at
// every refresh.
void TAnalysisText::setText(const QString &text) {
    if (text == Text)
        return;
    Text = text;
    setAccessibleName(text);
    update();
}

void TAnalysisText::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawText(rect().adjusted(0, 1, 0, -1), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, Text);
    if (hasFocus()) {
        painter.setPen(QPen(palette().color(QPalette::Highlight), 1, Qt::DotLine));
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }
}

// ----- the window ----------------------------------------------------------------------------------

TFormAnalysis::TFormAnalysis(TFormMain *formMain) : QWidget(nullptr, Qt::Window), FormMain(formMain) {
    // A window of its own for a screen reader too, named by its title.
    SetAccessibleRole(this, QAccessible::Window);
    LabelSmoothing = new QLabel(this);
    ComboBoxSmoothing = new QComboBox(this);
    LabelSmoothing->setBuddy(ComboBoxSmoothing);
    LabelSpectrumView = new QLabel(this);
    ComboBoxSpectrumView = new QComboBox(this);
    LabelSpectrumView->setBuddy(ComboBoxSpectrumView);
    CheckBoxSpectrumDecibel = new QCheckBox(this);
    for (int k = 0; k < SmoothingCount; ++k)
        ComboBoxSmoothing->addItem(QString());
    for (int k = 0; k < 2; ++k)
        ComboBoxSpectrumView->addItem(QString());

    ImageSpectrum = new TAnalysisPicture(SpectrumBitmap, this);
    ImageConvergence = new TAnalysisPicture(ConvergenceBitmap, this);
    ImageOvershoot = new TAnalysisPicture(OvershootBitmap, this);
    LabelError = new TAnalysisText(this);
    LabelGraphError = new TAnalysisText(this);
    LabelSlope = new TAnalysisText(this);
    LabelOvershoot = new TAnalysisText(this);

    auto *controls = new QHBoxLayout;
    controls->addWidget(LabelSmoothing);
    controls->addWidget(ComboBoxSmoothing);
    controls->addSpacing(16);
    controls->addWidget(LabelSpectrumView);
    controls->addWidget(ComboBoxSpectrumView);
    controls->addWidget(CheckBoxSpectrumDecibel);
    controls->addStretch(1);
    auto *lower = new QHBoxLayout;
    lower->addWidget(ImageConvergence, 3);
    lower->addWidget(ImageOvershoot, 2);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->addLayout(controls);
    layout->addWidget(ImageSpectrum, 3);
    layout->addLayout(lower, 3);
    layout->addWidget(LabelError);
    layout->addWidget(LabelGraphError);
    layout->addWidget(LabelSlope);
    layout->addWidget(LabelOvershoot);

    ImageSpectrum->OnResize = [this] {
        DrawSpectrum(ImageSpectrum->size());
        ImageSpectrum->update();
    };
    ImageConvergence->OnResize = [this] {
        DrawConvergence(ImageConvergence->size());
        ImageConvergence->update();
    };
    ImageOvershoot->OnResize = [this] {
        DrawOvershoot(ImageOvershoot->size());
        ImageOvershoot->update();
    };
    ImageSpectrum->OnClick = [this](QPoint position) { ImageSpectrumOnClick(position); };
    ImageSpectrum->OnCopy = [this] { PictureCopy(SpectrumBitmap); };
    ImageConvergence->OnCopy = [this] { PictureCopy(ConvergenceBitmap); };
    ImageOvershoot->OnCopy = [this] { PictureCopy(OvershootBitmap); };
    ImageSpectrum->OnSave = [this] { PictureSave(SpectrumBitmap); };
    ImageConvergence->OnSave = [this] { PictureSave(ConvergenceBitmap); };
    ImageOvershoot->OnSave = [this] { PictureSave(OvershootBitmap); };
    connect(ComboBoxSmoothing, &QComboBox::currentIndexChanged, this, [this] { ComboBoxSmoothingOnChange(); });
    connect(ComboBoxSpectrumView, &QComboBox::currentIndexChanged, this, [this] { ComboBoxSpectrumViewOnChange(); });
    connect(CheckBoxSpectrumDecibel, &QCheckBox::clicked, this, [this] { CheckBoxSpectrumDecibelOnClick(); });

    setMinimumSize(FormAnalysisMinWidth, FormAnalysisMinHeight);
    DesignedFont = font();
    FormAnalysis = this;
    FormAnalysisOnCreate();
}

TFormAnalysis::~TFormAnalysis() {
    if (FormAnalysis == this)
        FormAnalysis = nullptr;
}

void TFormAnalysis::FormAnalysisOnCreate() {
    // The module's settings were read with the main window's; the place and size are held to a screen
    // here. Without a place of its own the window opens beside the main window.
    if (!FormAnalysisPlaceKnown) {
        const QPoint main = FormMain->frameGeometry().topLeft();
        FormAnalysisLeft = main.x();
        FormAnalysisTop = main.y();
        MakeSureFormFits(FormAnalysisWidth, FormAnalysisHeight, FormAnalysisLeft, FormAnalysisTop);
        const QPoint beside = PlaceBesideFormMain(*FormMain, QSize(FormAnalysisWidth, FormAnalysisHeight));
        FormAnalysisLeft = beside.x();
        FormAnalysisTop = beside.y();
    }
    MakeSureFormFits(FormAnalysisWidth, FormAnalysisHeight, FormAnalysisLeft, FormAnalysisTop);
    move(FormAnalysisLeft, FormAnalysisTop);
    resize(FormAnalysisWidth, FormAnalysisHeight);
    ChangeLanguage(Language);
    ApplyTextSize();
    UpdateControls();
}

// The window's own texts, the controls and the lines of numbers, grow with the graph text size as the
// pictures' texts do, for a class in front of a projector.
void TFormAnalysis::ApplyTextSize() {
    AppliedTextSize = Settings.GraphTextSize;
    QFont scaled = DesignedFont;
    const double factor = GraphTextScale();
    if (DesignedFont.pointSizeF() > 0)
        scaled.setPointSizeF(DesignedFont.pointSizeF() * factor);
    else
        scaled.setPixelSize(int(std::lround(DesignedFont.pixelSize() * factor)));
    setFont(scaled);
}

void TFormAnalysis::closeEvent(QCloseEvent *event) {
    FormAnalysisOnClose();
    QWidget::closeEvent(event); // hidden, not destroyed
}

// The place and size are written with the main window's settings, right after them, when the main
// window closes: so the module's sections always follow the designed ones, also in a new file.
void TFormAnalysis::FormAnalysisOnClose() {
    FormAnalysisPlaceKnown = true;
    // Full screen is a moment's choice (F11): the place kept is that of the window it came from, with
    // the frame it has there.
    if (isFullScreen() && normalGeometry().isValid()) {
        const QRect normal = normalGeometry();
        const QMargins frame = Platform::WindowFrameMargins();
        FormAnalysisLeft = normal.x() - frame.left();
        FormAnalysisTop = normal.y() - frame.top();
        FormAnalysisWidth = normal.width();
        FormAnalysisHeight = normal.height();
        return;
    }
    FormAnalysisLeft = x();
    FormAnalysisTop = y();
    FormAnalysisWidth = width();
    FormAnalysisHeight = height();
}

// RefreshFormAnalysis passes over a hidden window, so changes made in the meantime are caught up
// here.
void TFormAnalysis::showEvent(QShowEvent *event) {
    QWidget::showEvent(event);
    Refresh();
}

void TFormAnalysis::keyPressEvent(QKeyEvent *event) {
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        close();
        return;
    }
    // F11: the whole screen for the pictures, and back.
    if (event->key() == Qt::Key_F11 && event->modifiers() == Qt::NoModifier) {
        setWindowState(windowState() ^ Qt::WindowFullScreen);
        return;
    }
    QWidget::keyPressEvent(event);
}

void TFormAnalysis::ChangeLanguage(TLanguage L) {
    AppliedLanguage = L;
    Updating = true;
    setWindowTitle(QStringLiteral(" ") + ApplicationTitle[L] + QStringLiteral(" - ") + FormAnalysisCaption[L]);
    // Strips the shortcut mark and the colon for screen readers: "&View:" becomes "View". It works
    // on a copy because remove() changes the string in place.
    auto plain = [](const QString &caption) { return QString(caption).remove(u'&').remove(u':'); };
    LabelSmoothing->setText(LabelSmoothingCaption[L]);
    for (int k = 0; k < SmoothingCount; ++k)
        ComboBoxSmoothing->setItemText(k, SmoothingName[k][L]);
    ComboBoxSmoothing->setToolTip(ComboBoxSmoothingHint[L]);
    ComboBoxSmoothing->setAccessibleName(plain(LabelSmoothingCaption[L]));
    ComboBoxSmoothing->setAccessibleDescription(ComboBoxSmoothingHint[L]);
    LabelSpectrumView->setText(LabelSpectrumViewCaption[L]);
    for (int k = 0; k < 2; ++k)
        ComboBoxSpectrumView->setItemText(k, SpectrumViewName[k][L]);
    ComboBoxSpectrumView->setToolTip(ComboBoxSpectrumViewHint[L]);
    ComboBoxSpectrumView->setAccessibleName(plain(LabelSpectrumViewCaption[L]));
    ComboBoxSpectrumView->setAccessibleDescription(ComboBoxSpectrumViewHint[L]);
    CheckBoxSpectrumDecibel->setText(CheckBoxSpectrumDecibelCaption[L]);
    CheckBoxSpectrumDecibel->setToolTip(CheckBoxSpectrumDecibelHint[L]);
    CheckBoxSpectrumDecibel->setAccessibleName(plain(CheckBoxSpectrumDecibelCaption[L]));
    CheckBoxSpectrumDecibel->setAccessibleDescription(CheckBoxSpectrumDecibelHint[L]);
    const std::array<std::pair<TAnalysisPicture *, std::pair<const TMultilingualString *, const TMultilingualString *>>, 3>
        pictures{{{ImageSpectrum, {&ImageSpectrumName, &ImageSpectrumHint}},
                  {ImageConvergence, {&ImageConvergenceName, &ImageConvergenceHint}},
                  {ImageOvershoot, {&ImageOvershootName, &ImageOvershootHint}}}};
    for (const auto &[picture, texts] : pictures) {
        picture->setAccessibleName((*texts.first)[L]);
        picture->setToolTip((*texts.second)[L]);
        picture->setAccessibleDescription((*texts.second)[L]);
    }
    Updating = false;
}

// Updating keeps the handlers from taking these settings for the user's choices. It is a plain
// flag cleared at the end, so this method and ChangeLanguage must run one after the other, not one
// inside the other.
void TFormAnalysis::UpdateControls() {
    Updating = true;
    ComboBoxSmoothing->setCurrentIndex(Analysis.Smoothing);
    ComboBoxSpectrumView->setCurrentIndex(Analysis.SpectrumView);
    CheckBoxSpectrumDecibel->setChecked(Analysis.SpectrumDecibelFlag);
    CheckBoxSpectrumDecibel->setEnabled(Analysis.SpectrumView == SpectrumViewAmplitude);
    Updating = false;
}

void TFormAnalysis::Refresh() {
    if (Language != AppliedLanguage)
        ChangeLanguage(Language);
    if (Settings.GraphTextSize != AppliedTextSize)
        ApplyTextSize();
    UpdateControls();
    UpdateAnalysisResults();
    DrawSpectrum(ImageSpectrum->size());
    DrawConvergence(ImageConvergence->size());
    DrawOvershoot(ImageOvershoot->size());
    ImageSpectrum->update();
    ImageConvergence->update();
    ImageOvershoot->update();
    UpdateLabels();
}

void TFormAnalysis::UpdateLabels() {
    const TAnalysisResults &r = AnalysisResults;
    const TLanguage L = Language;
    if (!r.FunctionKnown) {
        LabelError->setText(FunctionUnknownText[L]);
        LabelGraphError->clear();
        LabelSlope->clear();
        LabelOvershoot->clear();
        return;
    }
    LabelError->setText(ErrorLine(r, L));
    LabelGraphError->setText(GraphErrorLine(L));
    LabelSlope->setText(SlopeLine(r, L));
    LabelOvershoot->setText(OvershootLine(r, L));
}

// The index is −1 when nothing is selected, so the range is checked before the cast.
void TFormAnalysis::ComboBoxSmoothingOnChange() {
    if (Updating)
        return;
    const int index = ComboBoxSmoothing->currentIndex();
    if (index >= 0 && index < SmoothingCount && index != Analysis.Smoothing)
        SetSmoothing(TSmoothing(index)); // repaints both windows
}

// Only the spectrum depends on the view, so the results and the other pictures stay as they are.
void TFormAnalysis::ComboBoxSpectrumViewOnChange() {
    if (Updating)
        return;
    Analysis.SpectrumView = ComboBoxSpectrumView->currentIndex() == 1 ? SpectrumViewPhase : SpectrumViewAmplitude;
    CheckBoxSpectrumDecibel->setEnabled(Analysis.SpectrumView == SpectrumViewAmplitude);
    DrawSpectrum(ImageSpectrum->size());
    ImageSpectrum->update();
}

void TFormAnalysis::CheckBoxSpectrumDecibelOnClick() {
    Analysis.SpectrumDecibelFlag = CheckBoxSpectrumDecibel->isChecked();
    DrawSpectrum(ImageSpectrum->size());
    ImageSpectrum->update();
}

void TFormAnalysis::ImageSpectrumOnClick(QPoint position) {
    const int k = SpectrumHarmonicAt(position.x());
    if (k < 0 || k > Coefficients.N)
        return;
    // The cosine or the sine coefficient, whichever is larger (the sine's when it alone is non-zero);
    // the constant term's cell for k = 0.
    const int col = k > 0 && std::abs(Coefficients.B[k]) > std::abs(Coefficients.A[k]) ? 2 : 1;
    // Row k + 1 holds harmonic k. With A[3] = 0.5 and B[3] = −0.8 this selects column 2, row 4;
    // equal magnitudes select column 1.
    FormMain->SelectHarmonicCell(col, k + 1);
}

void TFormAnalysis::PictureCopy(const QImage &picture) { Platform::SetClipboardImage(picture, TellClipboardRefused); }

// As the main graph is saved: the image file dialog, the type by the extension alone, a refused type
// with the graphic's message, and the file replaced only when it is written whole.
void TFormAnalysis::PictureSave(const QImage &picture) {
    TFileLocation &file = AnalysisGraphFile;
    SaveFileFromDialog(file,
                       TFileRequest{SaveDialogTitleImgFile[Language], file.Spec, SaveDialogFilterImgFile[Language],
                                    QStringLiteral(".png"), FileTypeCheck(PictureFileType, GraphFileTypeOfExtension),
                                    MessageBoxTextGraphicFileTypeCannotBeSaved[Language]},
                       [this, &picture](const QString &spec) { return WriteImageFile(picture, PictureFileType, spec); });
}

// ----- the module's functions ----------------------------------------------------------------------

void ShowFormAnalysis(TFormMain *formMain) {
    if (!FormAnalysis) {
        new TFormAnalysis(formMain);
        // A window of its own, not a child of the main window (which would keep it above it), that
        // goes when the main window goes.
        QObject::connect(formMain, &QObject::destroyed, DestroyFormAnalysis);
    } else if (!FormAnalysis->isVisible() && FormAnalysis->isFullScreen()) {
        // Closed while it filled the screen: it opens again as the window it came from.
        FormAnalysis->setWindowState(FormAnalysis->windowState() & ~Qt::WindowFullScreen);
        FormAnalysis->move(FormAnalysisLeft, FormAnalysisTop);
        FormAnalysis->resize(FormAnalysisWidth, FormAnalysisHeight);
    }
    Platform::ShowWindow(FormAnalysis);
    FormAnalysis->raise();
    FormAnalysis->activateWindow();
}

// A window already hidden stored its place when it was closed.
void CloseFormAnalysisIfVisible() {
    if (FormAnalysis && FormAnalysis->isVisible())
        FormAnalysis->close();
}

void RefreshFormAnalysis() {
    if (FormAnalysis && FormAnalysis->isVisible())
        FormAnalysis->Refresh();
}

namespace {
int ShowErrorCurveItem = -1;
int SpectrumAndConvergenceItem = -1;

struct TFormAnalysisListener final : TMainListener {
    // The window follows every picture of the graph while it is shown.
    void GraphRepainted() override { RefreshFormAnalysis(); }
    void MainWindowClosing() override { CloseFormAnalysisIfVisible(); }
};
} // namespace

// Deletion does not run TFormAnalysis::closeEvent, so the window must be closed first if its place
// is to be kept. The destructor resets the pointer, so a second call deletes null, which does
// nothing.
void DestroyFormAnalysis() { delete FormAnalysis; }

void ShowAnalysisWindow(TFormMain &form) {
    // The window shows the set as the main window does, what is still being typed included.
    form.CommitPendingEdits();
    ShowFormAnalysis(&form);
}

QAction *PopupMenuItemShowErrorCurve(const TFormMain &form) { return form.AttachedGraphMenuItem(ShowErrorCurveItem); }

QAction *PopupMenuItemSpectrumAndConvergence(const TFormMain &form) {
    return form.AttachedGraphMenuItem(SpectrumAndConvergenceItem);
}

void InitializeAnalysisWindows() {
    static const bool attached = [] {
        // The error needs f; greyed, it keeps its mark as the designed items do.
        ShowErrorCurveItem = AttachGraphMenuItem(
            {&PopupMenuItemShowErrorCurveCaption, [] { return Analysis.ShowErrorCurveFlag; }, ExactFunctionKnown, {},
             [](TFormMain &, QAction &item) { SetShowErrorCurve(item.isChecked()); }});
        SpectrumAndConvergenceItem =
            AttachGraphMenuItem({&PopupMenuItemSpectrumAndConvergenceCaption, nullptr, nullptr,
                                 QKeySequence(Qt::Key_F3), [](TFormMain &form, QAction &) { ShowAnalysisWindow(form); }});
        AttachWindowKey({Qt::Key_F3, Qt::NoModifier, ShowAnalysisWindow});
        AttachCurveSetting({&ErrorCurveSettingCaption, ColorDialogTitleErrorCurve, &Analysis.ErrorCurveColor,
                            &Analysis.ErrorCurveWidth});
        static TFormAnalysisListener listener;
        AddMainListener(&listener);
        return true;
    }();
    (void)attached;
}
