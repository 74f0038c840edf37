// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's title as a real X server shows it. Qt's X11 support appends the application's
// display name to every title that does not end in it (" — Sinuflex"), so only a real server shows what
// the user sees. The test starts its own Xvfb; without one it skips and says why.
#include "windowsupport.h"
#include "xvfb.h"

#include "unitmain/engine/coefficients.h"
#include "unitmain/engine/state.h"

#include <QGuiApplication>
#include <QToolButton>

#include <xcb/xcb.h>

#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <poll.h>
#include <string>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

using WindowSupport::TWindowFixture;

namespace {

TXvfb *Server = nullptr;

// A text property of a window as the X server holds it, read over a connection of our own; type null
// takes the property in whatever type it has.
QString WindowProperty(xcb_window_t window, const char *name, const char *type) {
    xcb_connection_t *connection = xcb_connect(Server->Display.c_str(), nullptr);
    auto atom = [connection](const char *atomName) {
        const xcb_intern_atom_cookie_t cookie = xcb_intern_atom(connection, 0, uint16_t(strlen(atomName)), atomName);
        std::unique_ptr<xcb_intern_atom_reply_t, decltype(&free)> reply(xcb_intern_atom_reply(connection, cookie, nullptr),
                                                                        &free);
        return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    };
    const xcb_get_property_cookie_t cookie =
        xcb_get_property(connection, 0, window, atom(name), type ? atom(type) : xcb_atom_t(XCB_GET_PROPERTY_TYPE_ANY), 0, 1024);
    std::unique_ptr<xcb_get_property_reply_t, decltype(&free)> reply(
        xcb_get_property_reply(connection, cookie, nullptr), &free);
    QString value;
    if (reply)
        value = QString::fromUtf8(static_cast<const char *>(xcb_get_property_value(reply.get())),
                                  xcb_get_property_value_length(reply.get()));
    xcb_disconnect(connection);
    return value;
}

} // namespace

class TestWindowTitle : public QObject {
    Q_OBJECT
private slots:
    void init() {
        if (!Server->Running())
            QSKIP("No X server could be started (is the xvfb package installed?): the title Qt's X11 "
                  "support gives the window cannot be read.");
        fixture.Start();
    }
    void cleanup() { fixture.Stop(); }

    void titleAsTheServerShowsIt_data();
    void titleAsTheServerShowsIt();

private:
    TWindowFixture fixture;
};

void TestWindowTitle::titleAsTheServerShowsIt_data() {
    QTest::addColumn<bool>("fileLoaded");
    QTest::addColumn<int>("language");
    QTest::addColumn<QString>("title");
    QTest::newRow("no file") << false << int(English) << " Sinuflex";
    QTest::newRow("file, English") << true << int(English) << " Sinuflex - Triangle";
    QTest::newRow("file, German") << true << int(German) << " Sinuflex - Dreieck";
}

void TestWindowTitle::titleAsTheServerShowsIt() {
    QFETCH(bool, fileLoaded);
    QFETCH(int, language);
    QFETCH(QString, title);
    QCOMPARE(QGuiApplication::platformName(), QString("xcb"));

    // Whatever name the program start gives the application, the title stays the program's own.
    QGuiApplication::setApplicationDisplayName(QStringLiteral("Sinuflex"));
    QTest::mouseClick(fixture.FormMain->SpeedButtonTriangle, Qt::LeftButton);
    Coefficients.FourierCoefficientSetFileLoaded = fileLoaded;
    fixture.FormMain->ChangeLanguage(TLanguage(language));
    QCOMPARE(fixture.FormMain->windowTitle(), title);

    const auto window = xcb_window_t(fixture.FormMain->winId());
    QTRY_COMPARE(WindowProperty(window, "_NET_WM_NAME", "UTF8_STRING"), title);
    QTRY_COMPARE(WindowProperty(window, "WM_NAME", nullptr), title);
}

int main(int argc, char *argv[]) {
    TXvfb server;
    Server = &server;
    server.UseForTheApplication();
    QApplication application(argc, argv);
    TestWindowTitle test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_windowtitle.moc"
