// SPDX-License-Identifier: GPL-3.0-or-later
// The platform of the web build's tests in node: what the painting tests need of a screen and nothing
// else. One screen of 1920 × 1080 at 96 dpi, the page's fonts from a folder (QT_QPA_FONTDIR, FreeType as
// in the browser) under the program's font names, windows that show nothing. The browser's own platform
// needs a page.
#include <QtCore/private/qeventdispatcher_wasm_p.h>
#include <QtGui/private/qfreetypefontdatabase_p.h>
#include <qpa/qplatformintegration.h>
#include <qpa/qplatformintegrationplugin.h>
#include <qpa/qplatformscreen.h>
#include <qpa/qplatformwindow.h>
#include <qpa/qwindowsysteminterface.h>

#include "platform/fonts.h"

#include <QFont>
#include <QtPlugin>

namespace {

class TNodeScreen final : public QPlatformScreen {
public:
    QRect geometry() const override { return QRect(0, 0, 1920, 1080); }
    int depth() const override { return 32; }
    QImage::Format format() const override { return QImage::Format_RGB32; }
    QDpi logicalDpi() const override { return QDpi(96, 96); }
};

class TNodeIntegration final : public QPlatformIntegration {
public:
    TNodeIntegration() {
        QWindowSystemInterface::handleScreenAdded(Screen = new TNodeScreen);
        for (const Platform::TFontSubstitute &substitute : Platform::ProgramFontSubstitutes)
            QFont::insertSubstitution(QString::fromLatin1(substitute.Family), QString::fromLatin1(substitute.Face));
    }
    ~TNodeIntegration() override { QWindowSystemInterface::handleScreenRemoved(Screen); }

    QPlatformFontDatabase *fontDatabase() const override { return &Fonts; }
    QPlatformWindow *createPlatformWindow(QWindow *window) const override { return new QPlatformWindow(window); }
    QPlatformBackingStore *createPlatformBackingStore(QWindow *) const override { return nullptr; }
    QAbstractEventDispatcher *createEventDispatcher() const override { return new QEventDispatcherWasm(); }

private:
    TNodeScreen *Screen = nullptr;
    mutable QFreeTypeFontDatabase Fonts;
};

class TNodePlatformPlugin final : public QPlatformIntegrationPlugin {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QPlatformIntegrationFactoryInterface_iid FILE "nodeplatform.json")
public:
    QPlatformIntegration *create(const QString &key, const QStringList &) override {
        return key.compare(QLatin1String("sinuflexnode"), Qt::CaseInsensitive) == 0 ? new TNodeIntegration : nullptr;
    }
};

} // namespace

Q_IMPORT_PLUGIN(TNodePlatformPlugin)

#include "nodeplatform.moc"
