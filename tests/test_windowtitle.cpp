// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's title as a real X server shows it. Qt's X11 support appends the application's
// display name to every title that does not end in it (" — Sinuflex"), so only a real server shows what
// the user sees. The test starts its own Xvfb; without one it skips and says why.
#include "windowsupport.h"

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

// An Xvfb of its own for the run of this test program: -displayfd hands back the display number once the
// server accepts connections. Started before the application object, which connects at construction.
class TXvfb {
public:
    TXvfb() {
        int pipeFds[2];
        if (pipe(pipeFds) != 0)
            return;
        const pid_t parent = getpid();
        Pid = fork();
        if (Pid == 0) {
            // The server ends with this program, however it ends, and keeps off its output, so that
            // nothing waiting for that output (CTest) waits for the server.
            prctl(PR_SET_PDEATHSIG, SIGTERM);
            if (getppid() != parent)
                _exit(1);
            const int nothing = open("/dev/null", O_RDWR);
            for (const int stream : {0, 1, 2})
                dup2(nothing, stream);
            close(pipeFds[0]);
            const std::string fd = std::to_string(pipeFds[1]);
            execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-nolisten", "tcp", "-screen", "0", "1280x1024x24",
                   static_cast<char *>(nullptr));
            _exit(127);
        }
        close(pipeFds[1]);
        if (Pid < 0) {
            close(pipeFds[0]);
            return;
        }
        std::string number;
        pollfd readable{pipeFds[0], POLLIN, 0};
        char c = 0;
        while (poll(&readable, 1, 10000) > 0 && read(pipeFds[0], &c, 1) == 1 && c != '\n')
            number += c;
        close(pipeFds[0]);
        if (!number.empty())
            Display = ":" + number;
        else
            Stop();
    }
    ~TXvfb() { Stop(); }

    bool Running() const { return !Display.empty(); }
    std::string Display;

private:
    void Stop() {
        if (Pid > 0) {
            kill(Pid, SIGTERM);
            waitpid(Pid, nullptr, 0);
            Pid = -1;
        }
    }
    pid_t Pid = -1;
};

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

#if defined(__SANITIZE_ADDRESS__)
#define SINUFLEX_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define SINUFLEX_ADDRESS_SANITIZER 1
#endif
#endif

// libxkbcommon-x11, through which Qt's X11 support reads the keyboard, hands strndup a name that is not
// NUL-terminated, as strndup allows; AddressSanitizer's strict_string_checks reports that as an overflow
// inside the library. Under AddressSanitizer this program therefore runs itself again with that one
// check off; every other check stays on.
void RunWithoutStrictStringChecks(char *argv[]) {
#ifdef SINUFLEX_ADDRESS_SANITIZER
    const char *options = std::getenv("ASAN_OPTIONS");
    if (!options || !std::strstr(options, "strict_string_checks=1") || std::strstr(options, "strict_string_checks=0"))
        return;
    const std::string relaxed = std::string(options) + ":strict_string_checks=0";
    setenv("ASAN_OPTIONS", relaxed.c_str(), 1);
    execv("/proc/self/exe", argv);
#else
    (void)argv;
#endif
}

int main(int argc, char *argv[]) {
    RunWithoutStrictStringChecks(argv);
    TXvfb server;
    Server = &server;
    if (server.Running()) {
        qputenv("DISPLAY", QByteArray::fromStdString(server.Display));
        qputenv("QT_QPA_PLATFORM", "xcb");
    } else {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication application(argc, argv);
    TestWindowTitle test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_windowtitle.moc"
