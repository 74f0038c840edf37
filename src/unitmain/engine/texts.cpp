// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's texts in both languages.
#include "unitmain/engine/texts.h"

// Holds the wording of the main window as constant English and German pairs, English first,
// together with one helper that fills a marker. Menu captions, button hints, control names, dialog
// titles and filters, and error messages are plain data. Where a value belongs inside a sentence
// the text carries %1, and sometimes %2, so each language can put it where its grammar wants it. A
// const at namespace scope stays private to its file unless it was declared extern before, so a
// new text also needs its extern declaration in the header.
const TMultilingualString ApplicationTitle{{"Sinuflex", "Sinuflex"}};
// Ends in an equals sign and a blank so that the number can follow directly; it has no marker,
// unlike GraphDescriptionApproximationError.
const TMultilingualString ApproximationErrorText{{"Approximation Error = ", "Approximations-Fehler = "}};

// Position carries the meaning: a[i] is entry 1 and b[i] entry 2, counted from 0. Dropping the
// first entry would shift both hints by one column.
const std::array<TMultilingualString, 3> StringGridCoefficientsHeaderColHint{{
    {{"", ""}},
    {{"Cosine coefficients a[i]", "Kosinus-Koeffizienten a[i]"}},
    {{"Sine coefficients b[i]", "Sinus-Koeffizienten b[i]"}},
}};

const TMultilingualString PopupMenuItemCopyGraphicCaption{{"Copy graphic", "Grafik kopieren"}};
const TMultilingualString PopupMenuItemSaveGraphicCaption{{"Save graphic", "Grafik speichern"}};
const TMultilingualString PopupMenuItemSaveFunctionValuesCaption{{"Save function values", "Funktionswerte speichern"}};
const TMultilingualString PopupMenuItemShowFunctionCaption{{"Show exact function f(x)", "Exakte Funktion f(x) anzeigen"}};
const TMultilingualString PopupMenuItemShowFourierSeriesCaption{{"Show Fourier series s(x)", "Fourier-Reihe s(x) anzeigen"}};
const TMultilingualString PopupMenuItemShowHarmonicsCaption{{"Show harmonics", "Harmonische anzeigen"}};
const TMultilingualString PopupMenuItemHighlightSelectedHarmonicCaption{
    {"Highlight selected harmonic", "Ausgewählte Harmonische markieren"}};
const TMultilingualString PopupMenuItemShowApproximationErrorCaption{
    {"Show approximation error", "Approximations-Fehler anzeigen"}};
// The digit in these seven names is the zoom index, MinXZoomFactorIndex to MaxXZoomFactorIndex,
// not the factor: index 4 reads 10 and index 7 reads 100. The blanks before the number shrink by
// two for each further digit (six, four, two), which roughly lines the numbers up on the right
// where a digit is about as wide as two blanks.
const TMultilingualString PopupMenuItemXzoomFactor1Caption{{"x axis zoom factor      1", "x-Achsen-Zoomfaktor      1"}};
const TMultilingualString PopupMenuItemXzoomFactor2Caption{{"x axis zoom factor      2", "x-Achsen-Zoomfaktor      2"}};
const TMultilingualString PopupMenuItemXzoomFactor3Caption{{"x axis zoom factor      5", "x-Achsen-Zoomfaktor      5"}};
const TMultilingualString PopupMenuItemXzoomFactor4Caption{{"x axis zoom factor    10", "x-Achsen-Zoomfaktor    10"}};
const TMultilingualString PopupMenuItemXzoomFactor5Caption{{"x axis zoom factor    20", "x-Achsen-Zoomfaktor    20"}};
const TMultilingualString PopupMenuItemXzoomFactor6Caption{{"x axis zoom factor    50", "x-Achsen-Zoomfaktor    50"}};
const TMultilingualString PopupMenuItemXzoomFactor7Caption{{"x axis zoom factor  100", "x-Achsen-Zoomfaktor  100"}};

const TMultilingualString LabelForeFactorHint{{"Forefactor", "Vorfaktor"}};
const TMultilingualString EditForeFactorHint{{"User-defined forefactor", "Benutzerdefinierter Vorfaktor"}};
const TMultilingualString LabelMaxIndexHint{{"highest harmonic", "höchste Harmonische"}};
const TMultilingualString SpeedButtonCoefficientFileOpenHint{
    {"Load Fourier coefficient file", "Fourierkoeffizenten-Datei laden"}};
const TMultilingualString SpeedButtonCoefficientFileSaveAsHint{
    {"Save Fourier coefficients to file", "Fourierkoeffizenten-Datei speichern"}};
const TMultilingualString SpeedButtonCosineHint{{"Cosine", "Kosinus"}};
const TMultilingualString SpeedButtonSineHint{{"Sine", "Sinus"}};
const TMultilingualString SpeedButtonSineAbsoluteHint{{"Sine absolute", "Sinus Betrag"}};
const TMultilingualString SpeedButtonTriangleHint{{"Triangle", "Dreieck"}};
const TMultilingualString SpeedButtonSawtoothHint{{"Sawtooth", "Sägezahn"}};
const TMultilingualString SpeedButtonSquareHint{{"Square wave", "Rechteck"}};
const TMultilingualString SpeedButtonUserFunctionHint{{"User-defined", "Benutzerderfiniert"}};
const TMultilingualString SpeedButtonResetFourierCoefficientSetUserFunctionHint{
    {"Reset all user-defined Fourier coefficients to 0.00",
     "Alle benutzerdefinierten Fourier-Koeffizienten auf 0.00 zurücksetzen"}};
// The shortcut is part of the hint only; SpeedButtonHelpName leaves it out, so a changed key has
// to be changed here in both languages.
const TMultilingualString SpeedButtonHelpHint{{"Help (F1)", "Hilfe (F1)"}};
const TMultilingualString SpeedButtonSettingsHint{{"Settings", "Einstellungen"}};
const TMultilingualString SpeedButtonSoundHint{
    {"Play the Fourier series function as sound", "Die Fourierreihen-Funktion als Sound abspielen"}};
const TMultilingualString SpeedButtonSoundFileSaveAsHint{{"Save sound file", "Sound-Datei speichern"}};

// In the order of TFourierCoefficientSet, so that a set's value is its index:
// FourierCoefficientSetSquareWave is 5 and entry 5 is the square wave. The size is a plain 7, not
// FourierCoefficientSetCount, so a new set needs a new entry and a new size here.
// FourierCoefficientSetName is a separate table with partly different wording, and its last entry
// can change at run time.
const std::array<TMultilingualString, 7> WaveformName{{
    {{"Cosine", "Kosinus"}},
    {{"Sine", "Sinus"}},
    {{"Absolute sine", "Sinus-Betrag"}},
    {{"Triangle", "Dreieck"}},
    {{"Sawtooth", "Sägezahn"}},
    {{"Square wave", "Rechteck"}},
    {{"User-defined", "Benutzerdefiniert"}},
}};
const TMultilingualString SpeedButtonResetFourierCoefficientSetUserFunctionName{
    {"Reset coefficients", "Koeffizienten zurücksetzen"}};
const TMultilingualString SpeedButtonHelpName{{"Help", "Hilfe"}};
const TMultilingualString SpeedButtonSettingsName{{"Settings", "Einstellungen"}};
const TMultilingualString SpeedButtonSoundName{{"Play sound", "Sound abspielen"}};
const TMultilingualString SpeedButtonSoundFileSaveAsName{{"Save sound file", "Sound-Datei speichern"}};
const TMultilingualString SpeedButtonCoefficientFileOpenName{{"Load coefficients", "Koeffizienten laden"}};
const TMultilingualString SpeedButtonCoefficientFileSaveAsName{{"Save coefficients", "Koeffizienten speichern"}};
const TMultilingualString EditForeFactorName{{"Fore factor c", "Vorfaktor c"}};
const TMultilingualString LabelMaxIndexName{{"i max", "i max"}};
const TMultilingualString SpinEditMaxHarmonicName{{"Highest harmonic", "Höchste Harmonische"}};
// The factors ten and a hundred are only wording here; a change of the key steps has to be
// repeated in both languages.
const TMultilingualString SpinEditMaxHarmonicDescription{
    {"Up, Down, Page Up and Page Down step it, with Shift ten times, with Ctrl a hundred times as far",
     "Auf, Ab, Bild auf und Bild ab ändern sie, mit Umschalt zehnmal, mit Strg hundertmal so weit"}};
const TMultilingualString StringGridCoefficientsName{{"Fourier coefficients", "Fourier-Koeffizienten"}};
// Neighbouring literals join into one string, and only the comma after "leaves the grid" separates
// the languages. Without it the German text would run on from the English one. The blank at the
// end of each first piece keeps the words apart at the join.
const TMultilingualString StringGridCoefficientsDescription{
    {"Column a[i]: cosine coefficients, column b[i]: sine coefficients; Tab moves to the next cell, "
     "Ctrl+Tab leaves the grid",
     "Spalte a[i]: Kosinus-Koeffizienten, Spalte b[i]: Sinus-Koeffizienten; Tab geht zur nächsten Zelle, "
     "Strg+Tab verlässt die Tabelle"}};
const TMultilingualString ImageGraphName{{"Graph of f(x) and s(x)", "Grafik von f(x) und s(x)"}};
const TMultilingualString GraphDescriptionUserCoefficients{{"User-defined coefficients", "Benutzerdefinierte Koeffizienten"}};
// From here to the x window the pieces begin in lower case, so they can follow other words in a
// longer description.
const TMultilingualString GraphDescriptionHighestHarmonic{{"highest harmonic %1", "höchste Harmonische %1"}};
const TMultilingualString GraphDescriptionHighlighted{{"%1 highlighted", "%1 markiert"}};
const TMultilingualString GraphDescriptionApproximationError{{"approximation error %1", "Approximations-Fehler %1"}};
// %1 is the left end of the window and %2 the right one; WithFirstMarker alone would leave %2
// standing.
const TMultilingualString GraphDescriptionXWindow{{"x from %1 to %2", "x von %1 bis %2"}};

// In a Qt label the ampersand underlines the next letter and makes it the Alt shortcut. N, T and S
// are the same in both languages and must stay different from one another within the dialog.
const TMultilingualString DialogWordFileName{{"File &name:", "Datei&name:"}};
const TMultilingualString DialogWordFileType{{"File &type:", "Datei&typ:"}};
const TMultilingualString DialogWordSave{{"&Save", "&Speichern"}};
const TMultilingualString DialogWordCancel{{"Cancel", "Abbrechen"}};

const TMultilingualString OpenDialogTitleFourierCoefficientSetFile{
    {"Load Fourier coefficients from CSV file", "Fourierkoeffizienten aus CSV-Datei laden"}};
const TMultilingualString SaveDialogTitleFourierCoefficientSetFile{
    {"Save Fourier coefficients to CSV file", "Fourierkoeffizienten als CSV-Datei Speichern"}};
// Description and pattern alternate between bars, so these four pieces make two filters. This is
// not Qt's own form, which separates filters with two semicolons. A translation must not contain a
// bar, and both languages need the same order, because a filter is remembered by its index.
const TMultilingualString DialogFilterCsvFile{
    {"CSV files (*.csv)|*.csv|all file types (*.*)|*.*", "CSV-Dateien (*.csv)|*.csv|alle Dateien (*.*)|*.*"}};
const TMultilingualString SaveDialogTitleDataFile{
    {"Save function values to CSV file", "Funktionswerte als CSV-Datei Speichern"}};
// The filter below lists its image types in the order of TGraphFileType: BMP 1, PNG 2, PNM 3, JPG
// 4. The fifth entry, all files, has no enumerator.
const TMultilingualString SaveDialogTitleImgFile{{"Save graphic to image file", "Grafik als Bild-Datei speichern"}};
// The English filter has no blank before its last "(*.*)".
const TMultilingualString SaveDialogFilterImgFile{
    {"BMP files (*.bmp)|*.bmp|PNG files (*.png)|*.png|PNM files (*.pnm)|*.pnm|JPG files (*.jpg)|*.jpg|"
     "all file types(*.*)|*.*",
     "BMP-Dateien (*.bmp)|*.bmp|PNG-Dateien (*.png)|*.png|PNM-Dateien (*.pnm)|*.pnm|JPG-Dateien (*.jpg)|*.jpg|"
     "alle Dateien (*.*)|*.*"}};
const TMultilingualString SaveDialogTitleWavFile{{"Save sound to WAV file", "Sound als WAV-Datei speichern"}};
const TMultilingualString SaveDialogFilterWavFile{
    {"WAV files (*.wav)|*.wav|all file types (*.*)|*.*", "WAV-Dateien (*.wav)|*.wav|alle Dateien (*.*)|*.*"}};

const TMultilingualString MessageBoxCaptionError{{"Error", "Fehler"}};
const TMultilingualString MessageBoxTextClipboardRefused{
    {"The browser did not let Sinuflex copy to the clipboard: %1",
     "Der Browser hat Sinuflex nicht in die Zwischenablage kopieren lassen: %1"}};
const TMultilingualString MessageBoxTextFourierCoefficientSetFileTypeCannotBeOpened{
    {"Fourier coefficient set files of the type %1 cannot be loaded.",
     "Fourier-Koeffizienten-Satz-Dateien des Typs %1 können nicht geladen werden."}};
const TMultilingualString MessageBoxTextFourierCoefficientSetFileTypeCannotBeSaved{
    {"Fourier coefficient set files of the type %1 cannot be saved.",
     "Fourier-Koeffizienten-Satz-Dateien des Typs %1 können nicht gespeichert werden."}};
const TMultilingualString MessageBoxTextDataFileTypeCannotBeSaved{
    {"Data files of the type %1 cannot be saved.", "Daten-Dateien des Typs %1 können nicht gespeichert werden."}};
const TMultilingualString MessageBoxTextGraphicFileTypeCannotBeSaved{
    {"Graphics files of the type %1 cannot be saved.", "Grafik-Dateien des Typs %1 können nicht gespeichert werden."}};
const TMultilingualString MessageBoxTextSoundFileTypeCannotBeSaved{
    {"Sound files of the type %1 cannot be saved.", "Sound-Dateien des Typs %1 können nicht gespeichert werden."}};
// %1 is the play time asked for, %2 the longest that fits. The limit comes from the 32-bit size
// fields: at 44000 samples of 2 bytes a second it lies near 48800 seconds, which a 16-bit
// SoundFilePlayTime can exceed; at 22000 samples it cannot.
const TMultilingualString MessageBoxTextSoundFileTooLarge{
    {"A sound file of %1 seconds would be larger than the 4 GB a WAV file can hold, so nothing was saved. "
     "Choose a play time of at most %2 seconds.",
     "Eine Sound-Datei von %1 Sekunden wäre größer als die 4 GB, die eine WAV-Datei fassen kann, daher wurde "
     "nichts gespeichert. Wählen Sie eine Spieldauer von höchstens %2 Sekunden."}};
// Belongs to the case TSoundFileResult::NoImage. It needs no marker, since the remedy is the same
// whatever the settings are.
const TMultilingualString MessageBoxTextSoundFileNeedsZoomFactor1{
    {"There is no sound for the current sound settings yet, so nothing was saved. The sound is made at x axis "
     "zoom factor 1: choose it in the graph's menu and save again.",
     "Für die aktuellen Sound-Einstellungen gibt es noch keinen Sound, daher wurde nichts gespeichert. Der Sound "
     "entsteht beim x-Achsen-Zoomfaktor 1: Wählen Sie ihn im Menü der Grafik und speichern Sie erneut."}};
// The line break puts the inserted text on a line of its own, whatever its length.
const TMultilingualString MessageBoxTextFileCannotBeSaved{
    {"The file could not be saved:\r\n%1", "Die Datei konnte nicht gespeichert werden:\r\n%1"}};

// Puts the replacement in literally and never scans it again, so a percent sign followed by a
// digit in a file name survives. Chained QString::arg calls could take such characters for a
// further marker. Only the first %1 is replaced; a second one and any %2 stay.
QString WithFirstMarker(const QString &text, const QString &replacement) {
    QString result = text;
    const qsizetype at = result.indexOf(QLatin1String("%1"));
    // indexOf gives -1 when there is no marker, and the text then comes back unchanged.
    if (at >= 0)
        result.replace(at, 2, replacement);
    // For "highest harmonic %1" and "25" the marker is found at 17, its two characters go, and
    // "highest harmonic 25" is returned; the caller's text is untouched.
    return result;
}
