// SPDX-License-Identifier: GPL-3.0-or-later
// Tests of splitting file specs into folder, name and extension.
#include "StdUnits/UnitAuxFiles/unitauxfiles.h"

#include <QTest>

// Checks SplitFileSpec against a table: Qt Test calls splitFileSpec_data to fill the rows, then
// splitFileSpec once per row, pairing the two by the _data suffix.
class TestAuxFiles : public QObject {
    Q_OBJECT
private slots:
    void splitFileSpec_data();
    void splitFileSpec();
};

void TestAuxFiles::splitFileSpec_data() {
    QTest::addColumn<QString>("spec");
    // The order must match the list built in splitFileSpec, which is compared by position.
    QTest::addColumn<QStringList>("parts"); // path, drive, dir, name, ext
    QTest::newRow("empty") << "" << QStringList{"", "", "", "", ""};
    QTest::newRow("plain") << "/home/anna/sets/bell.csv" << QStringList{"/home/anna/sets/", "", "/home/anna/sets", "bell", ".csv"};
    // Dir normally drops the closing slash that Path keeps, but at the root both stay "/".
    QTest::newRow("root") << "/bell.csv" << QStringList{"/", "", "/", "bell", ".csv"};
    QTest::newRow("no extension") << "/tmp/bell" << QStringList{"/tmp/", "", "/tmp", "bell", ""};
    // Only the last dot starts the extension, which keeps its dot and its case.
    QTest::newRow("two dots") << "/tmp/bell.old.CSV" << QStringList{"/tmp/", "", "/tmp", "bell.old", ".CSV"};
    QTest::newRow("dot in folder only") << "/tmp/v1.2/bell" << QStringList{"/tmp/v1.2/", "", "/tmp/v1.2", "bell", ""};
    QTest::newRow("blanks, quotes, umlauts") << "/home/Jürgen's \"Daten\"/Säge zahn.wav"
                                             << QStringList{"/home/Jürgen's \"Daten\"/", "", "/home/Jürgen's \"Daten\"", "Säge zahn", ".wav"};
    QTest::newRow("no folder") << "bell.csv" << QStringList{"", "", "", "bell", ".csv"};
    QTest::newRow("folder only") << "/tmp/" << QStringList{"/tmp/", "", "/tmp", "", ""};
}

void TestAuxFiles::splitFileSpec() {
    QFETCH(QString, spec);
    QFETCH(QStringList, parts);
    const TFileSpecParts split = SplitFileSpec(spec);
    // The extra parentheses stop the macro from taking the commas inside the braces as argument
    // separators.
    QCOMPARE((QStringList{split.Path, split.Drive, split.Dir, split.Name, split.Ext}), parts);
}

QTEST_GUILESS_MAIN(TestAuxFiles)
#include "test_auxfiles.moc"
