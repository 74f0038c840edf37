// SPDX-License-Identifier: GPL-3.0-or-later
// sinuflex_help_pictures makes the pictures of the help pages and the README from the real main window:
// it starts the window offscreen under the locale of one language with fixed settings of its own (never
// the user's), works it with the keyboard and the mouse as a user would, and saves what the window
// shows. scripts/help-pictures.sh runs it for each language.
//
//   sinuflex_help_pictures --language en|de [--window FILE] [--controls FILE] [--menu FILE]
//
//   --window    the whole window: the square wave up to the 9th harmonic, the cell b[3] selected
//   --controls  the controls below the grid with the user-defined series shown, each numbered
//   --menu      the graph menu as a right click opens it
#include "programstart.h"
#include "unitmain/window/mainwindow.h"
#include "platform/desktop.h"
#include "platform/locale.h"
#include "unitmain/window/programstyle.h"
#include "unitmain/engine/state.h"
#include "unitmain/engine/texts.h"
#include "StdUnits/UnitAuxFiles/unitauxfiles.h"
#include "StdUnits/UnitLanguage/unitlanguage.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QSpinBox>
#include <QStyleHints>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <cstdio>
#include <cstdlib>

namespace {

// The window as a first start on a large screen shows it; the square wave stands at N = 7, so that
// one step up, which draws the single harmonics, brings it to 9. Every other key has its default.
const char *const SettingsFileText = "[General]\r\n"
                                     "LanguageIndex=%1\r\n"
                                     "[FormMain]\r\n"
                                     "FormMainLeft=0\r\n"
                                     "FormMainTop=0\r\n"
                                     "FormMainWidth=766\r\n"
                                     "FormMainHeight=456\r\n"
                                     "FormMainWindowState=0\r\n"
                                     "[FourierCoefficients]\r\n"
                                     "FourierCoefficientSet=5\r\n"
                                     "MaxHarmonic=7\r\n";

// The locale each language's pictures are made under: its decimal mark is the one its users see.
struct TPictureLanguage {
    TLanguage Language;
    const char *LocaleName;
    QChar DecimalSeparator;
};
const TPictureLanguage PictureLanguages[] = {
    {English, "en_US.UTF-8", u'.'},
    {German, "de_DE.UTF-8", u','},
};

[[noreturn]] void Fail(const QString &why) {
    std::fprintf(stderr, "sinuflex_help_pictures: %s\n", qPrintable(why));
    std::exit(1);
}

void Save(const QImage &picture, const QString &fileSpec) {
    QDir().mkpath(QFileInfo(fileSpec).absolutePath());
    if (!picture.save(fileSpec, "PNG"))
        Fail(QStringLiteral("cannot write %1").arg(fileSpec));
}

void Settle() {
    for (int round = 0; round < 5; ++round)
        QCoreApplication::processEvents();
}

// The pointer rests over the grid's index column, where nothing shows a hover look.
void ParkPointer(TFormMain &form) {
    QWidget *indexColumn = form.StringGridCoefficients->verticalHeader()->viewport();
    QTest::mouseMove(indexColumn, QPoint(4, indexColumn->height() - 4));
    Settle();
}

// The square wave up to the 9th harmonic with b[3] selected: one step up from N = 7 (8 is passed
// over), then a click into the cell.
void ShowSquareWaveWithB3(TFormMain &form) {
    QTest::keyClick(form.SpinEditMaxHarmonic, Qt::Key_Up);
    if (Coefficients.N != 9)
        Fail(QStringLiteral("the highest harmonic is %1, not 9").arg(Coefficients.N));
    TStringGridCoefficients *grid = form.StringGridCoefficients;
    const QRect cell = grid->visualRect(grid->model()->index(3, 1)); // row of i = 3, column b[i]
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
    if (!Editor.HarmonicsColRowValid || Editor.HarmonicsCol != 2 || Editor.HarmonicsRow != 4)
        Fail(QStringLiteral("the cell b[3] could not be selected"));
    ParkPointer(form);
}

QImage WindowPicture(TFormMain &form) { return form.grab().toImage(); }

// A number in a small disc, centred on a point.
void DrawBadge(QPainter &painter, QPoint centre, int number) {
    constexpr int Radius = 8;
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0x00, 0x30, 0x70));
    painter.drawEllipse(centre, Radius, Radius);
    painter.setPen(Qt::white);
    painter.drawText(QRect(centre.x() - Radius, centre.y() - Radius, 2 * Radius, 2 * Radius), Qt::AlignCenter,
                     QString::number(number));
}

// The controls below the grid, with the user-defined series shown so that every button is enabled.
// A band above the row of fields and one below the row of buttons carry the numbers the help pages
// explain: 1 fore factor, 2 highest harmonic, 3 and 4 the coefficient file, 5 to 11 the waveforms,
// 12 reset, 13 help, 14 settings, 15 play, 16 save the sound.
QImage ControlsPicture(TFormMain &form) {
    form.SpeedButtonUserFunction->click();
    if (!Coefficients.FourierCoefficientSetIsUserDefined)
        Fail(QStringLiteral("the user-defined series could not be shown"));
    // The button hands the focus to the highest-harmonic field; its caret would stand in the picture.
    form.StringGridCoefficients->setFocus();
    ParkPointer(form);

    QWidget *client = form.centralWidget();
    const QRect grid = form.StringGridCoefficients->geometry();
    const int top = std::min(form.EditForeFactor->y(), form.SpeedButtonCoefficientFileOpen->y()) - 3;
    const QRect strip(0, top, grid.right() + 1, client->height() - top);
    const QImage controls = client->grab(strip).toImage();

    constexpr int Band = 22;
    QImage picture(controls.width(), controls.height() + 2 * Band, QImage::Format_RGB32);
    picture.fill(client->palette().color(QPalette::Window));
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.drawImage(0, Band, controls);
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(10);
    font.setBold(true);
    painter.setFont(font);

    int number = 0;
    auto above = [&](const QWidget *control) {
        DrawBadge(painter, QPoint(control->geometry().center().x(), Band / 2), ++number);
    };
    auto below = [&](const QWidget *control) {
        DrawBadge(painter, QPoint(control->geometry().center().x(), picture.height() - Band / 2), ++number);
    };
    above(form.EditForeFactor);
    above(form.SpinEditMaxHarmonic);
    above(form.SpeedButtonCoefficientFileOpen);
    above(form.SpeedButtonCoefficientFileSaveAs);
    for (const QToolButton *button : form.WaveformButton())
        below(button);
    for (const QToolButton *button : {form.SpeedButtonResetFourierCoefficientSetUserFunction, form.SpeedButtonHelp,
                                      form.SpeedButtonSettings, form.SpeedButtonSound, form.SpeedButtonSoundFileSaveAs})
        below(button);
    return picture;
}

// The graph menu as a right click on the graph opens it, away from the pointer.
QImage MenuPicture(TFormMain &form) {
    ParkPointer(form);
    QMenu *menu = form.PopupMenuGraph;
    menu->popup(form.ImageGraph->mapToGlobal(QPoint(form.ImageGraph->width() / 3, 20)));
    Settle();
    if (!menu->isVisible())
        Fail(QStringLiteral("the graph menu did not open"));
    const QImage picture = menu->grab().toImage();
    menu->hide();
    Settle();
    return picture;
}

} // namespace

int main(int argc, char *argv[]) {
    // The pictures must not depend on the desktop they are made on: no screen, no theme, no scaling.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    for (const char *variable : {"QT_QPA_PLATFORMTHEME", "QT_STYLE_OVERRIDE", "QT_SCALE_FACTOR", "QT_SCREEN_SCALE_FACTORS",
                                 "QT_FONT_DPI", "LC_NUMERIC", "LC_MESSAGES", "LANGUAGE"})
        qunsetenv(variable);

    // The language comes first, for its locale must be in place before the application reads it.
    QString languageCode;
    for (int a = 1; a + 1 < argc; ++a)
        if (QByteArray(argv[a]) == "--language")
            languageCode = QString::fromLocal8Bit(argv[a + 1]);
    const TPictureLanguage *pictureLanguage = nullptr;
    if (languageCode == QLatin1String("en"))
        pictureLanguage = &PictureLanguages[0];
    else if (languageCode == QLatin1String("de"))
        pictureLanguage = &PictureLanguages[1];
    else
        Fail(QStringLiteral("give --language en or --language de"));
    qputenv("LC_ALL", pictureLanguage->LocaleName);
    qputenv("LANG", pictureLanguage->LocaleName);

    // Settings of their own in a folder that goes away afterwards.
    QTemporaryDir configHome;
    if (!configHome.isValid())
        Fail(QStringLiteral("no temporary folder"));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(configHome.path()));

    QApplication application(argc, argv);
    QCommandLineParser parser;
    parser.addHelpOption();
    const QCommandLineOption languageOption(QStringLiteral("language"), QStringLiteral("en or de"),
                                            QStringLiteral("code"));
    const QCommandLineOption windowOption(QStringLiteral("window"), QStringLiteral("the whole window"),
                                          QStringLiteral("file"));
    const QCommandLineOption controlsOption(QStringLiteral("controls"),
                                            QStringLiteral("the controls below the grid, numbered"),
                                            QStringLiteral("file"));
    const QCommandLineOption menuOption(QStringLiteral("menu"), QStringLiteral("the graph menu"),
                                        QStringLiteral("file"));
    parser.addOptions({languageOption, windowOption, controlsOption, menuOption});
    parser.process(application);

    if (Platform::UserNumberFormat().DecimalSeparator != pictureLanguage->DecimalSeparator)
        Fail(QStringLiteral("the locale %1 does not give the decimal mark %2")
                 .arg(QString::fromLatin1(pictureLanguage->LocaleName), pictureLanguage->DecimalSeparator));

    // As the program starts, with a caret that does not blink, so that every run paints the same.
    Platform::SetDesktopIdentity(ApplicationTitle[English], QString::fromLatin1(ManufacturerName));
    QGuiApplication::styleHints()->setCursorFlashTime(0);
    InitializeLanguageModule();
    InitializeModules();
    SetProgramStyle();

    QFile settingsFile(GetIniFileSpec(QString::fromLatin1(ManufacturerName), QCoreApplication::applicationFilePath(), false));
    if (!settingsFile.open(QIODevice::WriteOnly) ||
        settingsFile.write(QString::fromLatin1(SettingsFileText).arg(int(pictureLanguage->Language)).toLatin1()) < 0)
        Fail(QStringLiteral("cannot write the settings file %1").arg(settingsFile.fileName()));
    settingsFile.close();

    TFormMain form;
    QApplication::setActiveWindow(&form);
    if (!QTest::qWaitForWindowExposed(&form))
        Fail(QStringLiteral("the window did not show"));
    if (Language != pictureLanguage->Language)
        Fail(QStringLiteral("the window does not speak the language asked for"));
    Settle();

    // The scenes build on each other: the window first, then the menu over the same graph, then the
    // user-defined series for the controls.
    ShowSquareWaveWithB3(form);
    const QImage window = WindowPicture(form);
    const QImage menu = MenuPicture(form);
    const QImage controls = ControlsPicture(form);
    for (const QString &fileSpec : parser.values(windowOption))
        Save(window, fileSpec);
    for (const QString &fileSpec : parser.values(menuOption))
        Save(menu, fileSpec);
    for (const QString &fileSpec : parser.values(controlsOption))
        Save(controls, fileSpec);
    return 0;
}
