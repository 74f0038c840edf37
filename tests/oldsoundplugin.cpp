// SPDX-License-Identifier: GPL-3.0-or-later
// A sound plugin of an older interface version, for test_soundplayback: a real Qt plugin that the
// program's player must refuse, and then stay silent.
#include <QObject>
#include <QtPlugin>

class TOldSoundPlayerPlugin : public QObject {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "org.brindlewick.Sinuflex.SoundPlayerPlugin/0")
};

#include "oldsoundplugin.moc"
