// SPDX-License-Identifier: GPL-3.0-or-later
// Linked into every test of the Windows build, which runs offscreen under Wine with the Liberation fonts
// only (scripts/test-windows.sh): they stand for the fonts the program asks for by name, as fontconfig
// makes them do on Linux and as Windows' own Arial and Courier New would.
#include <QCoreApplication>
#include <QFont>

namespace {
void SubstituteFonts() {
    QFont::insertSubstitution(QStringLiteral("Arial"), QStringLiteral("Liberation Sans"));
    QFont::insertSubstitution(QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans"));
    QFont::insertSubstitution(QStringLiteral("Arial Narrow"), QStringLiteral("Liberation Sans Narrow"));
    QFont::insertSubstitution(QStringLiteral("Courier New"), QStringLiteral("Liberation Mono"));
    QFont::insertSubstitution(QStringLiteral("Lucida Console"), QStringLiteral("Liberation Mono"));
}
} // namespace

Q_COREAPP_STARTUP_FUNCTION(SubstituteFonts)
