// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's start-up, layout, window-level keys and mouse wheel, closing, and the waveform and
// reset buttons.
#include "unitmain/window/mainwindow.h"

#include "unitmain/engine/coefficients.h"
#include "unitmain/engine/evaluation.h"
#include "unitmain/engine/filelocation.h"
#include "unitmain/engine/files.h"
#include "unitmain/engine/graph.h"
#include "unitmain/window/accessibility.h"
#include "unitmain/window/attachments.h"
#include "unitmain/window/inifilemessage.h"
#include "unitmain/engine/graphlayout.h"
#include "platform/locale.h"
#include "platform/page.h"
#include "platform/ui.h"
#include "unitmain/engine/sound.h"
#include "unitmain/engine/state.h"
#include "unitmain/engine/texts.h"
#include "StdUnits/UnitAuxFiles/unitauxfiles.h"
#include "unitmain/window/buttonglyphs.h"

#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QCloseEvent>
#include <QFileInfo>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPointingDevice>
#include <QStyleHints>
#include <QPainter>
#include <QSpinBox>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QStyleOptionSpinBox>
#include <QTimer>
#include <QToolButton>
#include <QWheelEvent>

#include <algorithm>
#include <initializer_list>

namespace {
// The window as designed: its client size, the minimum size, and the bounds of a first start.
constexpr int DesignedClientWidth = 766;
constexpr int DesignedClientHeight = 456;
constexpr int MinimumWidth = 600;
constexpr int MinimumHeight = 456;
constexpr int ButtonSize = 25;
constexpr int ButtonGap = 3;
constexpr int FieldHeight = 21;
constexpr int GridTop = 2;
constexpr int VisibleGridRows = 22;
constexpr int LabelForeFactorPixelSize = 16;

QFont PixelFont(const QString &family, int pixelSize, bool bold = false) {
    QFont font(family);
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    return font;
}

// The number format the program works with. The number fields, the coefficient-file reader and the
// other separator know "." and "," only: a locale whose decimal mark is neither (the Arabic U+066B)
// gets the point, so that every number typed or written can be read again. The thousands separator
// never equals the decimal one.
TFormatSettings ProgramNumberFormat(const Platform::TNumberFormat &locale) {
    TFormatSettings format;
    const QChar decimal = locale.DecimalSeparator;
    format.DecimalSeparator = decimal == u'.' || decimal == u',' ? decimal : QChar(u'.');
    format.ThousandSeparator = locale.ThousandSeparator != format.DecimalSeparator
                                   ? locale.ThousandSeparator
                                   : QChar(format.DecimalSeparator == u'.' ? u',' : u'.');
    return format;
}

// The room a line edit gives its text: its contents less the style's margins and the 2 pixels Qt keeps
// free on either side. Qt scrolls a text that needs more than this (its advance plus 1 for the caret).
int TextRoom(const QLineEdit *edit) {
    QStyleOptionFrame option;
    option.initFrom(edit);
    option.rect = edit->contentsRect();
    option.lineWidth = edit->hasFrame() ? edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, edit) : 0;
    option.midLineWidth = 0;
    option.features = QStyleOptionFrame::None;
    const QRect contents =
        edit->style()->subElementRect(QStyle::SE_LineEditContents, &option, edit).marginsRemoved(edit->textMargins());
    return contents.width() - 2 * 2;
}

// The width a text needs in a line edit of this font, caret included.
int TextNeed(const QFont &font, std::initializer_list<QString> texts) {
    const QFontMetrics metrics(font);
    int widest = 0;
    for (const QString &text : texts)
        widest = std::max(widest, metrics.horizontalAdvance(text));
    return widest + 1;
}
} // namespace

// ---------------------------------------------------------------------------------------------------

namespace {
// The window state as the settings file numbers it: 0 normal, 1 minimised, 2 maximised, 3 full screen.
int WindowStateNumber(Qt::WindowStates state) {
    return state & Qt::WindowFullScreen ? 3 : state & Qt::WindowMaximized ? 2 : state & Qt::WindowMinimized ? 1 : 0;
}
} // namespace

// The graph covers its widget, so nothing beneath it is painted first (Qt::WA_OpaquePaintEvent); what the
// picture does not cover (before the first paint at a new size) shows the panel's background.
TImageGraph::TImageGraph(QWidget *parent) : QWidget(parent), HoldTimer(new QTimer(this)) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Reached by Tab, not by a click: a click on the graph leaves the focus where it is, and with it
    // the selected cell's highlight.
    setFocusPolicy(Qt::TabFocus);
    SetAccessibleRole(this, QAccessible::Graphic);
    HoldTimer->setSingleShot(true);
    HoldTimer->setInterval(QGuiApplication::styleHints()->mousePressAndHoldInterval());
    connect(HoldTimer, &QTimer::timeout, this, [this] { emit customContextMenuRequested(HoldPoint); });
}

namespace {
bool FromTouchScreen(const QMouseEvent *event) {
    return event->pointingDevice() && event->pointingDevice()->type() == QInputDevice::DeviceType::TouchScreen;
}
} // namespace

void TImageGraph::mousePressEvent(QMouseEvent *event) {
    // The right press is the graph menu's (its context menu event follows): taken here, so that no
    // platform takes it for a click beside every window and closes the menu as it opens.
    if (event->button() == Qt::RightButton) {
        event->accept();
        return;
    }
    if (event->button() == Qt::LeftButton && FromTouchScreen(event)) {
        HoldPoint = event->position().toPoint();
        HoldTimer->start();
    }
    QWidget::mousePressEvent(event);
}

void TImageGraph::mouseMoveEvent(QMouseEvent *event) {
    // A finger that moves is no long press.
    if (HoldTimer->isActive() &&
        (event->position().toPoint() - HoldPoint).manhattanLength() > QGuiApplication::styleHints()->startDragDistance())
        HoldTimer->stop();
    QWidget::mouseMoveEvent(event);
}

void TImageGraph::mouseReleaseEvent(QMouseEvent *event) {
    HoldTimer->stop();
    QWidget::mouseReleaseEvent(event);
}

QPoint TImageGraph::KeyboardMenuPoint() const {
    const TGraphPlacement placement = LastGraphPlacement();
    const QPoint point(placement.Left + 20, placement.Top + 20);
    return rect().contains(point) ? point : rect().center();
}

void TImageGraph::keyPressEvent(QKeyEvent *event) {
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    if ((event->key() == Qt::Key_Menu && modifiers == Qt::NoModifier) ||
        (event->key() == Qt::Key_F10 && modifiers == Qt::ShiftModifier)) {
        event->accept();
        emit customContextMenuRequested(KeyboardMenuPoint());
        return;
    }
    QWidget::keyPressEvent(event);
}

void TImageGraph::focusInEvent(QFocusEvent *event) {
    QWidget::focusInEvent(event);
    update();
}

void TImageGraph::focusOutEvent(QFocusEvent *event) {
    QWidget::focusOutEvent(event);
    update();
}

// Each rectangle of the part to show again is copied on its own: a rectangle clip lets the toolkit copy
// the pixels straight across, where a clip of many rectangles would blend them one by one.
void TImageGraph::paintEvent(QPaintEvent *event) {
    // The graph is painted for the pixel density of the screen that shows it; a scale factor, a HiDPI
    // screen or a move to another screen shows up here first.
    const qreal ratio = devicePixelRatioF();
    if (ratio != Geometry.PictureDevicePixelRatio) {
        Geometry.PictureDevicePixelRatio = ratio;
        DrawGraph();
    }
    QPainter painter(this);
    const QRect picture(QPoint(0, 0), GraphBitmap.size());
    for (const QRect &rect : event->region()) {
        painter.setClipRect(rect);
        if (GraphDeviceBitmap.isNull())
            painter.drawImage(rect.topLeft(), GraphBitmap, rect);
        else
            painter.drawImage(picture, GraphDeviceBitmap);
    }
    painter.setClipping(false);
    for (const QRect &rest : event->region().subtracted(picture))
        painter.fillRect(rest, palette().window()); // the panel's, which its children take over
    // The focus, over the picture and not in it: copying and saving take the graph alone.
    if (hasFocus()) {
        painter.setPen(QPen(palette().color(QPalette::Highlight), 2));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(QRectF(rect()).adjusted(1, 1, -1, -1));
    }
}

// ---------------------------------------------------------------------------------------------------

// The window is the computation's window for as long as it exists: its creation handler already sets
// the coefficient set and paints the graph through it.
TFormMain::TFormMain(QWidget *parent) : QMainWindow(parent) {
    AddMainListener(this);
    QAccessible::installActivationObserver(this);
    CreateControls();
    FormMainOnCreate();
}

TFormMain::~TFormMain() {
    QAccessible::removeActivationObserver(this);
    RemoveMainListener(this);
}

std::array<QToolButton *, 7> TFormMain::WaveformButton() const {
    return {SpeedButtonCosine,  SpeedButtonSine,       SpeedButtonSineAbsolute, SpeedButtonTriangle,
            SpeedButtonSawtooth, SpeedButtonSquareWave, SpeedButtonUserFunction};
}

void TFormMain::CreateControls() {
    auto *client = new QWidget(this);
    setCentralWidget(client);
    client->resize(DesignedClientWidth, DesignedClientHeight);
    setMinimumSize(MinimumWidth, MinimumHeight);

    StringGridCoefficients = new TStringGridCoefficients(client);
    StringGridCoefficients->setGeometry(0, GridTop, 333, 400);

    PanelGraph = new QFrame(client);
    PanelGraph->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    PanelGraph->setLineWidth(2);
    PanelGraph->setAutoFillBackground(true);
    ImageGraph = new TImageGraph(PanelGraph);
    ImageGraph->setContextMenuPolicy(Qt::CustomContextMenu);

    LabelForeFactor = new QLabel(QStringLiteral("c ="), client);
    LabelForeFactor->setFont(PixelFont(QStringLiteral("Arial Narrow"), LabelForeFactorPixelSize));
    EditForeFactor = new QLineEdit(client);
    EditForeFactor->setFont(PixelFont(QStringLiteral("Courier New"), 16));
    EditForeFactor->resize(128, FieldHeight);

    LabelMaxIndex = new QLabel(QStringLiteral("i"), client);
    LabelMaxIndex->setFont(PixelFont(QStringLiteral("Arial"), 16));
    // "i" and "max" are one symbol, read as one name: the subscript is the main label's.
    LabelMaxIndexSubscript = new QLabel(client);
    HideFromScreenReaders(LabelMaxIndexSubscript);
    LabelMaxIndexSubscript->setText(QStringLiteral("max"));
    LabelMaxIndexSubscript->setFont(PixelFont(QStringLiteral("Arial"), 12));
    SpinEditMaxHarmonic = new QSpinBox(client);
    SpinEditMaxHarmonic->setFont(PixelFont(QStringLiteral("Courier New"), 16));
    SpinEditMaxHarmonic->setAlignment(Qt::AlignCenter);
    SpinEditMaxHarmonic->setRange(-1, NMax);
    SpinEditMaxHarmonic->setValue(NMax);
    SpinEditMaxHarmonic->resize(53, FieldHeight);
    LabelMaxIndex->setBuddy(SpinEditMaxHarmonic);
    LabelForeFactor->setBuddy(EditForeFactor);

    auto makeButton = [client](const QIcon &icon) {
        auto *button = new QToolButton(client);
        button->setIcon(icon);
        button->setIconSize(QSize(20, 20));
        button->setAutoRaise(true);
        button->resize(ButtonSize, ButtonSize);
        return button;
    };
    WaveformButtons = new QButtonGroup(this);
    WaveformButtons->setExclusive(true);
    QToolButton **waveformFields[] = {&SpeedButtonCosine,   &SpeedButtonSine,       &SpeedButtonSineAbsolute,
                                      &SpeedButtonTriangle, &SpeedButtonSawtooth,   &SpeedButtonSquareWave,
                                      &SpeedButtonUserFunction};
    for (int set = 0; set < FourierCoefficientSetCount; ++set) {
        QToolButton *button = makeButton(WaveformGlyph(TFourierCoefficientSet(set)));
        button->setCheckable(true);
        WaveformButtons->addButton(button, set); // the id is the button's set
        *waveformFields[set] = button;
    }
    SpeedButtonSquareWave->setChecked(true);

    SpeedButtonResetFourierCoefficientSetUserFunction = makeButton(ResetGlyph());
    SpeedButtonHelp = makeButton(HelpGlyph());
    SpeedButtonSettings = makeButton(SettingsGlyph());
    SpeedButtonSound = makeButton(SoundGlyph());
    SpeedButtonSound->setCheckable(true);
    SpeedButtonSoundFileSaveAs = makeButton(SoundFileGlyph());
    SpeedButtonCoefficientFileOpen = makeButton(OpenFileGlyph());
    SpeedButtonCoefficientFileSaveAs = makeButton(SaveFileGlyph());

    TimerClearSpinEditSelection = new QTimer(this);
    TimerClearSpinEditSelection->setInterval(20);

    CreatePopupMenuGraph();

    connect(WaveformButtons, &QButtonGroup::buttonClicked, this,
            [this](QAbstractButton *button) { SpeedButtonWaveformOnClick(static_cast<QToolButton *>(button)); });
    connect(SpeedButtonResetFourierCoefficientSetUserFunction, &QToolButton::clicked, this,
            &TFormMain::SpeedButtonResetFourierCoefficientSetUserFunctionOnClick);
    connect(SpeedButtonHelp, &QToolButton::clicked, this, &TFormMain::SpeedButtonHelpOnClick);
    connect(SpeedButtonSettings, &QToolButton::clicked, this, &TFormMain::SpeedButtonSettingsOnClick);
    connect(SpeedButtonSound, &QToolButton::clicked, this, &TFormMain::SpeedButtonSoundOnClick);
    connect(SpeedButtonSoundFileSaveAs, &QToolButton::clicked, this, &TFormMain::SpeedButtonSoundFileSaveAsOnClick);
    connect(SpeedButtonCoefficientFileOpen, &QToolButton::clicked, this,
            &TFormMain::SpeedButtonCoefficientFileOpenOnClick);
    connect(SpeedButtonCoefficientFileSaveAs, &QToolButton::clicked, this,
            &TFormMain::SpeedButtonCoefficientFileSaveAsOnClick);
    connect(ImageGraph, &QWidget::customContextMenuRequested, this, [this](const QPoint &position) {
        PopupMenuGraph->popup(ImageGraph->mapToGlobal(position));
    });
    connect(PopupMenuGraph, &QMenu::aboutToShow, this, &TFormMain::PopupMenuGraphOnPopup);

    // Every label and button shows its hint; the texts come with the language.
    for (QWidget *widget : client->findChildren<QWidget *>())
        widget->setToolTipDuration(-1);

    WireForeFactorAndMaxHarmonic();
    // The window's key preview and the mouse wheel over the bound components: the window watches its
    // own components, and those added later (see eventFilter), nothing else of the application. Its
    // filter is installed last, so it sees every key before the fields' own key handlers do.
    WatchComponent(this);
}

// The controls below the grid and the graph panel follow the grid's measured width and the window's
// client size: the grid keeps its top and its distance to the bottom edge, the rows below it keep
// their distance to the bottom, the graph panel fills the rest.
void TFormMain::LayOutControls() {
    TStringGridCoefficients *g = StringGridCoefficients;
    const int clientWidth = centralWidget()->width();
    const int clientHeight = centralWidget()->height();
    const int buttonTop = clientHeight - ButtonSize;
    const int fieldTop = buttonTop - ButtonGap - FieldHeight - 1;

    g->setGeometry(g->x(), GridTop, g->width(), std::max(fieldTop - 4 - GridTop, 4 * g->TitleRowHeight()));
    const int gridRight = g->x() + g->width();

    FitLabelForeFactor();
    LabelForeFactor->move(g->x() + 2, fieldTop + (FieldHeight - LabelForeFactor->height()) / 2);
    EditForeFactor->setGeometry(g->x() + g->GridLineWidth() + g->ColWidths(0), fieldTop, EditForeFactorWidth(),
                                FieldHeight);

    SpeedButtonCoefficientFileSaveAs->move(gridRight - ButtonSize, fieldTop - 2);
    SpeedButtonCoefficientFileOpen->move(SpeedButtonCoefficientFileSaveAs->x() - ButtonGap - ButtonSize, fieldTop - 2);
    const int spinWidth = SpinEditMaxHarmonicWidth();
    SpinEditMaxHarmonic->setGeometry(SpeedButtonCoefficientFileOpen->x() - ButtonGap - spinWidth, fieldTop, spinWidth,
                                     FieldHeight);
    LabelMaxIndexSubscript->adjustSize();
    LabelMaxIndex->adjustSize();
    LabelMaxIndexSubscript->move(SpinEditMaxHarmonic->x() - 3 - LabelMaxIndexSubscript->width(),
                                 fieldTop + FieldHeight - LabelMaxIndexSubscript->height() + 2);
    LabelMaxIndex->move(LabelMaxIndexSubscript->x() - 1 - LabelMaxIndex->width(),
                        fieldTop + (FieldHeight - LabelMaxIndex->height()) / 2);

    const auto waveformButtons = WaveformButton();
    for (int set = 0; set < FourierCoefficientSetCount; ++set)
        waveformButtons[set]->move(set * (ButtonSize + ButtonGap), buttonTop);
    int right = gridRight;
    for (QToolButton *button : {SpeedButtonSoundFileSaveAs, SpeedButtonSound, SpeedButtonSettings, SpeedButtonHelp,
                                SpeedButtonResetFourierCoefficientSetUserFunction}) {
        button->move(right - ButtonSize, buttonTop);
        right -= ButtonSize + ButtonGap;
    }

    PanelGraph->setGeometry(gridRight + 3, GridTop, std::max(clientWidth - gridRight - 3, 0), clientHeight - GridTop);
    ImageGraph->setGeometry(PanelGraph->contentsRect());
}

// Start-up: reads the settings, lays out the grid and the controls, makes the saved coefficient set
// current, computes every curve and paints the graph, applies the language, and shows the window.
// Change handlers do not recalculate until the last step has run.
void TFormMain::FormMainOnCreate() {
    Editor.TimerCycles = 0;

    Files.ExeFile.Spec = QCoreApplication::applicationFilePath();
    SplitFileLocation(Files.ExeFile);
    const TIniFileLocation iniFile = LocateIniFile(ManufacturerName, Files.ExeFile.Spec, CopyIniFileTemplateFlag);
    Files.IniFileSpec = iniFile.Spec;
    Files.IniFilePath = SplitFileSpec(Files.IniFileSpec).Path;
    QString iniFileError;
    // With the sections of the modules that keep theirs beside it.
    const TIniFileLoadStatus iniFileStatus = ReadIniFile(Files.IniFileSpec, &iniFileError);
    // Told in the language the file gave, before anything else is shown.
    ReportIniFileAtStart(iniFile, iniFileStatus, iniFileError);

    // Indices outside the tables can only come from a hand-edited settings file; they are held to them.
    Settings.SampleRateIndex = std::clamp(Settings.SampleRateIndex, 0, MaxSampleRateIndex);
    Settings.FrequencyIndex = std::clamp(Settings.FrequencyIndex, 0, MaxFrequencyIndex);
    Settings.SoundFrequency = SoundFrequencies[Settings.SampleRateIndex][Settings.FrequencyIndex];
    Settings.SampleRate = SampleRates[Settings.SampleRateIndex];

    const TFormatSettings numberFormat = ProgramNumberFormat(Platform::UserNumberFormat());
    Editor.OtherDecimalSeparator = numberFormat.DecimalSeparator == u'.' ? ',' : '.';
    Coefficients.FourierCoefficientSetIsUserDefined =
        Coefficients.FourierCoefficientSet == FourierCoefficientSetUserFunction;
    Editor.ScrollBarWidth = Platform::ScrollBarWidth();
    MainWindow.MyFormatSettings = numberFormat;
    Settings.CsvSeparatorCharIndex =
        std::clamp(Settings.CsvSeparatorCharIndex, MinCsvSeparatorCharIndex, MaxCsvSeparatorCharIndex);
    Settings.CsvSeparatorChar = CsvSeparatorChars[Settings.CsvSeparatorCharIndex];

    PopupMenuItemShowFunction->setChecked(View.ShowFunctionFlag);
    PopupMenuItemShowFourierSeries->setChecked(View.ShowFourierSeriesFlag);
    PopupMenuItemShowHarmonics->setChecked(View.ShowHarmonicsFlag);
    PopupMenuItemHighlightSelectedHarmonic->setChecked(View.HighlightSelectedHarmonicFlag);
    PopupMenuItemShowApproximationError->setChecked(View.ShowApproximationErrorFlag);
    const std::vector<TGraphMenuItem> &attached = AttachedGraphMenuItems();
    for (std::size_t i = 0; i < attached.size(); ++i)
        if (attached[i].StartChecked)
            AttachedGraphMenuItemActions[i]->setChecked(attached[i].StartChecked());
    UpdateAttachedItems(AttachedSpeakerMenuItems(), AttachedSpeakerMenuItemActions);

    ShowBackgroundColor();

    TStringGridCoefficients *g = StringGridCoefficients;
    Editor.MaxStringGridHeight = VisibleGridRows * g->TitleRowHeight() + 4;
    SetStringGridCoefficientsColWidths();
    g->resize(g->ColWidths(0) + g->ColWidths(1) + g->ColWidths(2) + Editor.ScrollBarWidth + 4,
              Editor.MaxStringGridHeight);
    FillStringGridCoefficientsFixedColAndRow();

    if (Coefficients.FourierCoefficientSet < 0 || Coefficients.FourierCoefficientSet >= FourierCoefficientSetCount)
        Coefficients.FourierCoefficientSet = FourierCoefficientSetSquareWave;
    const bool userDefined = Coefficients.FourierCoefficientSet == FourierCoefficientSetUserFunction;
    EditForeFactor->setReadOnly(!userDefined);
    SpeedButtonCoefficientFileSaveAs->setEnabled(userDefined);
    SpeedButtonCoefficientFileOpen->setEnabled(userDefined);
    SpeedButtonResetFourierCoefficientSetUserFunction->setEnabled(userDefined);
    SpinEditMaxHarmonic->setMaximum(NMax);
    SpinEditMaxHarmonic->setValue(Coefficients.N);

    // Size the window so that the grid shows its rows and the controls below it fit; the saved bounds
    // come first when there are any.
    const int gridBottomMargin = DesignedClientHeight - GridTop - 400;
    const int clientHeight = std::max(DesignedClientHeight, GridTop + Editor.MaxStringGridHeight + gridBottomMargin);
    if (MainWindow.FormMainWidth <= 0 || MainWindow.FormMainHeight <= 0) {
        MainWindow.FormMainWidth = DesignedClientWidth;
        MainWindow.FormMainHeight = clientHeight;
    }
    setMinimumSize(MinimumWidth, std::max(MinimumHeight, clientHeight));
    // The window is never smaller than its minimum, nor larger than the work area, whatever size was
    // saved.
    MainWindow.FormMainWidth = std::max(MainWindow.FormMainWidth, minimumWidth());
    MainWindow.FormMainHeight = std::max(MainWindow.FormMainHeight, minimumHeight());
    MakeSureFormFits(MainWindow.FormMainWidth, MainWindow.FormMainHeight, MainWindow.FormMainLeft,
                     MainWindow.FormMainTop);
    move(MainWindow.FormMainLeft, MainWindow.FormMainTop);
    resize(MainWindow.FormMainWidth, MainWindow.FormMainHeight);
    switch (MainWindow.FormMainWindowState) {
    case 1: setWindowState(Qt::WindowMinimized); break;
    case 2: setWindowState(Qt::WindowMaximized); break;
    case 3: setWindowState(Qt::WindowFullScreen); break;
    default: setWindowState(Qt::WindowNoState); break;
    }
    centralWidget()->resize(size());
    LayOutControls();

    if (View.XZoomFactorIndex >= 1 && View.XZoomFactorIndex <= 7)
        PopupMenuItemXzoomFactor[View.XZoomFactorIndex]->setChecked(true);
    SpeedButtonSound->setEnabled(View.XZoomFactorIndex == 1);
    WaveformButton()[Coefficients.FourierCoefficientSet]->setChecked(true);

    SplitFileLocation(Files.FourierCoefficientSetFile);
    LoadLastFourierCoefficientSetFile();
    Announce(&TMainListener::UserDefinedSetLoaded);
    AssignFourierCoefficients(Coefficients.FourierCoefficientSet);
    Samples.HarmonicsGraphCount = GetHarmonicsGraphCount();
    Geometry.PictureWidth = ImageGraph->width();
    Geometry.PictureHeight = ImageGraph->height();
    ChangeXZoomFactorIndex();
    SplitFileLocation(Files.GraphFile);
    SplitFileLocation(Files.SoundFile);
    ChangeLanguage(Language);

    Platform::ShowMainWindow(this);
    Platform::KeepWhilePageIsOpen([this] { KeepSettingsOfOpenPage(); });
    QCoreApplication::processEvents();
    SpinEditMaxHarmonic->setFocus();
    if (QLineEdit *text = SpinEditMaxHarmonic->findChild<QLineEdit *>())
        text->setCursorPosition(0);
    MainWindow.ApplicationInitialized = true;
}

void TFormMain::resizeEvent(QResizeEvent *event) {
    QMainWindow::resizeEvent(event);
    if (StringGridCoefficients)
        LayOutControls();
    FormMainOnResize();
}

void TFormMain::FormMainOnResize() {
    // The image fills the panel's client area, and the bitmap fills the image. The panel's bevel lies
    // outside its client area already (contentsRect), so nothing more is taken off.
    const QSize clientArea = PanelGraph->contentsRect().size();
    Geometry.PictureWidth = std::max(clientArea.width(), 0);
    Geometry.PictureHeight = std::max(clientArea.height(), 0);
    // Every change of the state repaints the bitmap at once, so a bitmap of this size is already the
    // graph: the resize that showing the window delivers after the start has painted it repaints nothing.
    if (GraphBitmap.size() == QSize(Geometry.PictureWidth, Geometry.PictureHeight))
        return;
    DrawGraph();
}

void TFormMain::FormMainOnKeyDown(int &key, Qt::KeyboardModifiers shift) {
    QWidget *focus = QApplication::focusWidget();
    const bool inGridOrForeFactor =
        focus && (focus == EditForeFactor || focus == StringGridCoefficients || StringGridCoefficients->isAncestorOf(focus));
    if (inGridOrForeFactor && !Coefficients.FourierCoefficientSetIsUserDefined && key == Qt::Key_Delete) {
        Platform::MessageBeep(Platform::TBeepKind::Default);
        key = 0;
        return;
    }
    if (key == Qt::Key_F1) {
        SpeedButtonHelpOnClick();
        return;
    }
    const Qt::KeyboardModifiers modifiers = shift & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    // F11: the window fills the screen, for a projector, and comes back.
    if (key == Qt::Key_F11 && modifiers == Qt::NoModifier) {
        key = 0;
        Platform::ToggleMainWindowFullScreen(this);
        return;
    }
    // The keys of the other modules: Ctrl+Alt+D for the debug window, F3 for the analysis window.
    for (const TWindowKey &attached : AttachedWindowKeys()) {
        if (attached.Key == key && attached.Modifiers == modifiers && (!attached.Active || attached.Active())) {
            key = 0;
            attached.Pressed(*this);
            return;
        }
    }
}

void TFormMain::ComponentOnMouseWheel(QObject *sender, Qt::KeyboardModifiers shift, int wheelDelta, bool &handled) {
    if (sender == SpinEditMaxHarmonic)
        handled = true;
    if (Settings.InvertMouseWheelFlag)
        wheelDelta = -wheelDelta;
    int key = wheelDelta < 0 ? Qt::Key_Down : Qt::Key_Up;
    SpinEditMaxHarmonicOnKeyDown(key, shift);
}

void TFormMain::WatchComponent(QObject *component) {
    component->installEventFilter(this);
    for (QObject *child : component->findChildren<QObject *>())
        child->installEventFilter(this);
}

bool TFormMain::eventFilter(QObject *watched, QEvent *event) {
    if (event->type() == QEvent::ChildAdded)
        WatchComponent(static_cast<QChildEvent *>(event)->child());
    auto *widget = qobject_cast<QWidget *>(watched);
    if (!widget || widget->window() != this)
        return QMainWindow::eventFilter(watched, event);

    if (event->type() == QEvent::KeyPress && widget == QApplication::focusWidget()) {
        // The key preview: every key reaches the window's handler once, before the focused control.
        auto *keyEvent = static_cast<QKeyEvent *>(event);
        int key = keyEvent->key();
        FormMainOnKeyDown(key, keyEvent->modifiers());
        if (key == 0)
            return true;
    } else if (event->type() == QEvent::Wheel) {
        // The wheel steps the highest harmonic over the bound components; the grid scrolls, and the
        // "i" label passes it on to the window.
        QObject *sender = widget;
        if (widget == SpinEditMaxHarmonic || SpinEditMaxHarmonic->isAncestorOf(widget))
            sender = SpinEditMaxHarmonic;
        const bool grid = widget == StringGridCoefficients || StringGridCoefficients->isAncestorOf(widget);
        const bool bound = sender == SpinEditMaxHarmonic || widget == PanelGraph || widget == ImageGraph ||
                           widget == LabelForeFactor || widget == EditForeFactor || widget == LabelMaxIndexSubscript ||
                           qobject_cast<QToolButton *>(widget) != nullptr || widget == centralWidget() || widget == this;
        auto *wheelEvent = static_cast<QWheelEvent *>(event);
        // A sideways wheel has no up or down.
        if (!grid && bound && wheelEvent->angleDelta().y() != 0) {
            bool handled = false;
            ComponentOnMouseWheel(sender, wheelEvent->modifiers(), wheelEvent->angleDelta().y(), handled);
            // Only the first component under the pointer acts; the event goes no further.
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

void TFormMain::closeEvent(QCloseEvent *event) {
    FormMainOnClose();
    QMainWindow::closeEvent(event);
}

void TFormMain::FormMainOnClose() {
    if (View.SoundOn)
        SwitchSound(false);
    // The other windows close first: the debug window writes its own settings, the analysis window
    // keeps its place and size for the settings written below.
    Announce(&TMainListener::MainWindowClosing);
    QCoreApplication::processEvents();
    MainWindow.FormMainWindowState = WindowStateNumber(windowState());
    // The bounds of the normal window: back to the normal state first, so that the frame is that of
    // the normal window too. Left and top are the frame's, as the start places the window with move();
    // the size Qt keeps for the normal state holds even where the window manager is slow to follow.
    if (MainWindow.FormMainWindowState != 0) {
        setWindowState(Qt::WindowNoState);
        QCoreApplication::processEvents();
    }
    const QRect bounds = normalGeometry().isValid() ? normalGeometry() : geometry();
    const QPoint frameOffset = geometry().topLeft() - pos();
    MainWindow.FormMainLeft = bounds.x() - frameOffset.x();
    MainWindow.FormMainTop = bounds.y() - frameOffset.y();
    MainWindow.FormMainWidth = bounds.width();
    MainWindow.FormMainHeight = bounds.height();
    // Every section in one replace of the file. The program closes whether the settings could be saved
    // or not; the user hears once why not.
    ReportIniFileWriteResult(Files.IniFileSpec, WriteIniFile(Files.IniFileSpec));
}

void TFormMain::KeepSettingsOfOpenPage() {
    MainWindow.FormMainWindowState = WindowStateNumber(windowState());
    const QRect bounds = normalGeometry().isValid() ? normalGeometry() : geometry();
    MainWindow.FormMainLeft = bounds.x();
    MainWindow.FormMainTop = bounds.y();
    MainWindow.FormMainWidth = bounds.width();
    MainWindow.FormMainHeight = bounds.height();
    // The page may be hidden now: a failure is told from the event loop, once, when the page is back.
    const TIniFileWriteResult result = WriteIniFileWhenChanged(Files.IniFileSpec);
    if (!result.Written)
        QTimer::singleShot(0, this, [result] { ReportIniFileWriteResult(Files.IniFileSpec, result); });
}

void TFormMain::SpeedButtonWaveformOnClick(QToolButton *sender) {
    SpinEditMaxHarmonic->setFocus();
    QCoreApplication::processEvents();

    const auto set = TFourierCoefficientSet(WaveformButtons->id(sender));
    if (sender->isChecked())
        ShowFourierCoefficientSet(set);
    else
        ChooseFourierCoefficientSet(set);
}

void TFormMain::ChooseFourierCoefficientSet(TFourierCoefficientSet set) {
    auto &c = Coefficients;
    c.FourierCoefficientSet = set;
    c.FourierCoefficientSetIsUserDefined = set == FourierCoefficientSetUserFunction;
    EditForeFactor->setReadOnly(!c.FourierCoefficientSetIsUserDefined);
    SpeedButtonResetFourierCoefficientSetUserFunction->setEnabled(c.FourierCoefficientSetIsUserDefined);
    SpeedButtonCoefficientFileOpen->setEnabled(c.FourierCoefficientSetIsUserDefined);
    SpeedButtonCoefficientFileSaveAs->setEnabled(c.FourierCoefficientSetIsUserDefined);
}

void TFormMain::ShowFourierCoefficientSet(TFourierCoefficientSet set) {
    auto &c = Coefficients;
    ChooseFourierCoefficientSet(set);
    WaveformButton()[set]->setChecked(true);

    AssignFourierCoefficients(c.FourierCoefficientSet);
    // Only the sets with a constant term allow the empty sum, −1.
    const bool constantTerm = c.FourierCoefficientSet == FourierCoefficientSetSineAbsolute ||
                              (c.FourierCoefficientSetIsUserDefined && c.A[0] != 0);
    if (constantTerm) {
        SpinEditMaxHarmonic->setMinimum(-1);
    } else {
        // From the empty sum the grid comes down to the constant term alone; from any other value it
        // keeps the rows the set assignment has just filled.
        const bool showedEmptySum = SpinEditMaxHarmonic->value() == -1;
        if (showedEmptySum) {
            c.LastMaxHarmonic = 1;
            SpinEditMaxHarmonic->setValue(0);
        }
        SpinEditMaxHarmonic->setMinimum(0);
        if (showedEmptySum)
            DisplayFourierCoefficients(1, 0);
    }

    RecalculateAndDrawGraph(TRecalculation::SeriesFunctionAndError);
}

void TFormMain::SpeedButtonResetFourierCoefficientSetUserFunctionOnClick() {
    ResetFourierCoefficientSetUserFunction();
    AssignFourierCoefficients(FourierCoefficientSetUserFunction);
    RecalculateAndDrawGraph(TRecalculation::Series);
}

// Every number text the two fields show is visible whole. The fore-factor field takes the width of the
// widest fixed-format text ("%16.10f" of -1000 and above, with either separator); the highest-harmonic
// field at least the width of two buttons and a gap, more when "-1" or "999" needs it.
int TFormMain::EditForeFactorWidth() const {
    const int overhead = EditForeFactor->width() - TextRoom(EditForeFactor);
    return TextNeed(EditForeFactor->font(), {QStringLiteral("-1000.0000000000"), QStringLiteral("-1000,0000000000")}) +
           overhead;
}

int TFormMain::SpinEditMaxHarmonicWidth() const {
    // The style places the text in the spin edit's edit field; the field's own line edit has no frame.
    // Asked of the style, since a spin edit not shown yet has not placed its line edit.
    QStyleOptionSpinBox option;
    option.initFrom(SpinEditMaxHarmonic);
    option.rect = QRect(0, 0, 100, FieldHeight);
    option.frame = SpinEditMaxHarmonic->hasFrame();
    option.buttonSymbols = SpinEditMaxHarmonic->buttonSymbols();
    option.subControls = QStyle::SC_SpinBoxFrame | QStyle::SC_SpinBoxEditField | QStyle::SC_SpinBoxUp |
                         QStyle::SC_SpinBoxDown;
    const QRect field = SpinEditMaxHarmonic->style()->subControlRect(QStyle::CC_SpinBox, &option,
                                                                     QStyle::SC_SpinBoxEditField, SpinEditMaxHarmonic);
    const int overhead = option.rect.width() - field.width() + 2 * 2;
    return std::max(2 * ButtonSize + ButtonGap,
                    TextNeed(SpinEditMaxHarmonic->font(), {QStringLiteral("-1"), QStringLiteral("999")}) + overhead);
}

// The row of fields below the grid, from the grid's left edge: the index column, the fore-factor
// field, a gap, the "i max" symbol, the highest-harmonic field and the two file buttons.
int TFormMain::FieldRowWidth(int indexColWidth) const {
    return StringGridCoefficients->GridLineWidth() + indexColWidth + EditForeFactorWidth() + ButtonGap +
           LabelMaxIndex->sizeHint().width() + 1 + LabelMaxIndexSubscript->sizeHint().width() + ButtonGap +
           SpinEditMaxHarmonicWidth() + ButtonGap + ButtonSize + ButtonGap + ButtonSize;
}

// The fore factor's label stands under the index column, left of the field; a label such as
// "c = 8/π² =" is set a little smaller where it would otherwise run under the field.
void TFormMain::FitLabelForeFactor() {
    const int room = StringGridCoefficients->GridLineWidth() + StringGridCoefficients->ColWidths(0) - 3;
    QFont font = LabelForeFactor->font();
    for (int pixelSize = LabelForeFactorPixelSize; pixelSize >= 8; --pixelSize) {
        font.setPixelSize(pixelSize);
        if (QFontMetrics(font).horizontalAdvance(LabelForeFactor->text()) <= room)
            break;
    }
    LabelForeFactor->setFont(font);
    LabelForeFactor->adjustSize();
}

// ----- what the main module announces, on the controls -----------------------------------------

void TFormMain::FourierCoefficientSetAssigned(TFourierCoefficientSet set) {
    const bool userDefined = set == FourierCoefficientSetUserFunction;
    ShowForeFactorLabel(ForeFactorLabelText(set), userDefined);
    setWindowTitle(MainWindowTitle(set));
    ShowCoefficientLooks(userDefined);
    EditForeFactor->setText(FormattedFloatStr(Coefficients.ForeFactor));
    DisplayFourierCoefficients(Coefficients.LastMaxHarmonic, Coefficients.N);
}

void TFormMain::ShowForeFactorLabel(const QString &labelText, bool hintShown) {
    LabelForeFactor->setText(labelText);
    FitLabelForeFactor();
    EditForeFactor->setToolTip(hintShown ? EditForeFactorHint[Language] : QString());
    EditForeFactor->setAccessibleDescription(EditForeFactor->toolTip());
}

void TFormMain::WindowTitleChanged(const QString &title) { setWindowTitle(title); }

void TFormMain::ShowCoefficientLooks(bool userDefined) {
    const QColor background = userDefined ? QApplication::palette().color(QPalette::Base) : QColorOf(ClLightGray);
    StringGridCoefficients->setUpdatesEnabled(false);
    QPalette gridPalette = StringGridCoefficients->palette();
    gridPalette.setColor(QPalette::Base, background);
    StringGridCoefficients->setPalette(gridPalette);
    if (QLineEdit *editor = StringGridCoefficients->Editor()) {
        QPalette editorPalette = editor->palette();
        editorPalette.setColor(QPalette::Base, background);
        editor->setPalette(editorPalette);
    }
    StringGridCoefficients->setUpdatesEnabled(true);
    QPalette forePalette = EditForeFactor->palette();
    forePalette.setColor(QPalette::Base, background);
    EditForeFactor->setPalette(forePalette);
}

void TFormMain::GraphRepainted() {
    ImageGraph->update(GraphChangedArea());
    if (QAccessible::isActive())
        UpdateGraphDescription(Language);
}

void TFormMain::accessibilityActiveChanged(bool active) {
    if (active)
        UpdateGraphDescription(Language);
}

// Set only when it says something new: a screen reader hears every change of it.
void TFormMain::UpdateGraphDescription(TLanguage language) {
    const QString description = GraphDescription(language);
    if (description != ImageGraph->accessibleDescription())
        ImageGraph->setAccessibleDescription(description);
}

void TFormMain::ShowBackgroundColor() {
    QPalette panelPalette = PanelGraph->palette();
    panelPalette.setColor(QPalette::Window, QColorOf(Settings.BackgroundColor));
    PanelGraph->setPalette(panelPalette);
}

// The tone that was switched on does not sound: the button comes up (the debug module says why).
void TFormMain::SoundPlaybackFailed(const QString &) { SpeedButtonSound->setChecked(false); }

// A step outside 1..7 has become step 1 by now; the marks follow the step in force.
void TFormMain::XWindowChanged() {
    MarkXZoomFactorIndex(View.XZoomFactorIndex);
    const bool soundAllowed = View.XZoomFactorIndex == 1;
    SpeedButtonSound->setEnabled(soundAllowed);
    if (!soundAllowed)
        SpeedButtonSound->setChecked(false);
}

// ---------------------------------------------------------------------------------------------------

// The first start's place lies far right and low, partly off a smaller screen; a saved place can be on
// a screen that has become smaller, or that is gone.
void MakeSureFormIsVisible(int formWidth, int formHeight, int &formLeft, int &formTop) {
    const QRect workArea = Platform::WorkAreaAt(QPoint(formLeft, formTop));
    const QMargins frame = Platform::WindowFrameMargins();
    // The right and bottom ends of the work area, as 64-bit numbers: nothing here can overflow.
    const long long areaRight = static_cast<long long>(workArea.x()) + workArea.width();
    const long long areaBottom = static_cast<long long>(workArea.y()) + workArea.height();
    long long left = formLeft;
    long long top = formTop;
    const long long outerWidth = static_cast<long long>(formWidth) + frame.left() + frame.right();
    const long long outerHeight = static_cast<long long>(formHeight) + frame.top() + frame.bottom();
    if (outerWidth <= workArea.width())
        left = std::min(left, areaRight - outerWidth);
    if (outerHeight <= workArea.height())
        top = std::min(top, areaBottom - outerHeight);
    left = std::clamp<long long>(left, workArea.x(), std::max<long long>(workArea.x(), areaRight - 48));
    top = std::clamp<long long>(top, workArea.y(), std::max<long long>(workArea.y(), areaBottom - 48));
    formLeft = static_cast<int>(left);
    formTop = static_cast<int>(top);
}

void MakeSureFormFits(int &formWidth, int &formHeight, int &formLeft, int &formTop) {
    const QRect workArea = Platform::WorkAreaAt(QPoint(formLeft, formTop));
    const QMargins frame = Platform::WindowFrameMargins();
    formWidth = std::clamp(formWidth, 1, std::max(workArea.width() - frame.left() - frame.right(), 1));
    formHeight = std::clamp(formHeight, 1, std::max(workArea.height() - frame.top() - frame.bottom(), 1));
    MakeSureFormIsVisible(formWidth, formHeight, formLeft, formTop);
}

QPoint PlaceBesideFormMain(const TFormMain &formMain, QSize size) {
    const QRect main = formMain.frameGeometry();
    const QRect workArea = Platform::WorkAreaAt(main.topLeft());
    const QMargins frame = Platform::WindowFrameMargins();
    const QSize outer = size.grownBy(frame);
    const int roomLeft = main.left() - workArea.left();
    const int roomRight = workArea.right() - main.right();
    const int top = std::clamp(main.top(), workArea.top(), std::max(workArea.top(), workArea.bottom() + 1 - outer.height()));
    const QPoint left(main.left() - outer.width(), top);
    const QPoint right(main.right() + 1, top);
    if (roomLeft >= outer.width() && (roomLeft >= roomRight || roomRight < outer.width()))
        return left;
    if (roomRight >= outer.width())
        return right;
    // No room beside it: over the graph, with the grid left free.
    const TStringGridCoefficients *grid = formMain.StringGridCoefficients;
    const int gridRight = formMain.mapToGlobal(QPoint(grid->x() + grid->width(), 0)).x();
    return QPoint(std::clamp(gridRight, workArea.left(), std::max(workArea.left(), workArea.right() + 1 - outer.width())), top);
}
