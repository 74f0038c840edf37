// SPDX-License-Identifier: GPL-3.0-or-later
// The hearing module's texts.
#include "unithearing/engine/hearingtexts.h"

namespace {
// The order of the two strings is fixed, English first, and swapping them at a call compiles
// without a warning. The conversion to QString happens at run time, so the constants below are
// filled during static initialization, and an initializer in another source file must not rely on
// them.
TMultilingualString Texts(const char16_t *english, const char16_t *german) {
    return TMultilingualString{{QString::fromUtf16(english), QString::fromUtf16(german)}};
}
} // namespace

// Indexed by the value of TSpeakerPlays, so the order here must follow the enumeration: entry 4 is
// the residual because SpeakerPlaysResidual is 4. A new choice needs a raised SpeakerPlaysCount
// and a caption at its own index; an entry left out would compile and give an empty caption.
const std::array<TMultilingualString, SpeakerPlaysCount> SpeakerPlaysCaption{{
    Texts(u"Partial sum s(x)", u"Partialsumme s(x)"),
    Texts(u"Selected harmonic alone", u"Ausgewählte Harmonische allein"),
    Texts(u"s(x) without the selected harmonic", u"s(x) ohne die ausgewählte Harmonische"),
    Texts(u"Function f(x)", u"Funktion f(x)"),
    Texts(u"Residual f(x) − s(x)", u"Rest f(x) − s(x)"),
    Texts(u"Recorded sound", u"Aufgenommener Klang"),
}};
const TMultilingualString MenuItemCompareWithPartialSumCaption =
    Texts(u"Compare with s(x)", u"Mit s(x) vergleichen");
const TMultilingualString MenuItemVolumeCaption = Texts(u"Volume ...", u"Lautstärke ...");
const TMultilingualString SpeakerMenuName = Texts(u"What the speaker plays", u"Was der Lautsprecher spielt");
// The shortcut is spelled out in both languages, Ctrl+B and Strg+B, so changing the key means
// changing both strings.
const TMultilingualString SpeakerMenuHint =
    Texts(u"Choose what the speaker plays: the partial sum, one harmonic, the sum without it, f(x), the residual "
          u"or a recorded sound; Ctrl+B compares the choice with s(x) while it plays",
          u"Wählen, was der Lautsprecher spielt: die Partialsumme, eine Harmonische, die Summe ohne sie, f(x), den "
          u"Rest oder einen aufgenommenen Klang; Strg+B vergleicht die Wahl beim Abspielen mit s(x)");

// SpinBuildUpRateHint quotes this caption word for word in each language; rename them together.
const TMultilingualString PopupMenuItemBuildUpCaption = Texts(u"Build up the series", u"Reihe aufbauen");
const TMultilingualString PopupMenuItemOpenSoundFileCaption = Texts(u"Open a sound file ...", u"Sound-Datei öffnen ...");
const TMultilingualString PopupMenuItemRecordCaption =
    Texts(u"Record from the microphone ...", u"Vom Mikrofon aufnehmen ...");

const TMultilingualString FormVolumeCaption = Texts(u"Volume", u"Lautstärke");
// The letter after & is the Alt shortcut, chosen per language: V and B in the volume dialog in
// English, L and A in German. Two labels of one dialog should not share a letter.
const TMultilingualString LabelVolumeCaption = Texts(u"&Volume:", u"&Lautstärke:");
// The range is written out and matches the clamp in SetVolume.
const TMultilingualString SliderVolumeHint =
    Texts(u"How loud the speaker plays, 0 to 100 %; saved sound files keep their full level",
          u"Wie laut der Lautsprecher spielt, 0 bis 100 %; gespeicherte Sound-Dateien behalten ihren vollen Pegel");
const TMultilingualString LabelBuildUpRateCaption =
    Texts(u"&Build-up steps a second:", u"&Aufbau-Schritte pro Sekunde:");
// The limits repeat MinBuildUpRate and MaxBuildUpRate as plain text and do not follow when those
// change.
const TMultilingualString SpinBuildUpRateHint =
    Texts(u"How fast \"Build up the series\" raises the highest harmonic, 1 to 10 steps a second",
          u"Wie schnell \"Reihe aufbauen\" die höchste Harmonische erhöht, 1 bis 10 Schritte pro Sekunde");

const TMultilingualString FormSoundCaption = Texts(u"Sound", u"Klang");
const TMultilingualString RecordingName = Texts(u"recording", u"Aufnahme");
const TMultilingualString LabelRecordSecondsCaption = Texts(u"&Seconds:", u"&Sekunden:");
// The 1 and 5 repeat MinRecordSeconds and MaxRecordSeconds and have to be changed with them.
const TMultilingualString SpinRecordSecondsHint =
    Texts(u"How long to record, 1 to 5 seconds", u"Wie lange aufgenommen wird, 1 bis 5 Sekunden");
const TMultilingualString ButtonRecordCaption = Texts(u"&Record", u"&Aufnehmen");
const TMultilingualString ButtonRecordHint =
    Texts(u"Records from the microphone for the seconds given", u"Nimmt für die angegebenen Sekunden vom Mikrofon auf");
// The shortcut is T in both languages because S already belongs to the seconds label of the same
// dialog.
const TMultilingualString ButtonStopRecordingCaption = Texts(u"S&top", u"S&topp");
const TMultilingualString LevelMeterName = Texts(u"Level", u"Pegel");
const TMultilingualString LevelMeterHint =
    Texts(u"The level of the microphone while it records", u"Der Pegel des Mikrofons während der Aufnahme");
const TMultilingualString LabelFrequencyCaption = Texts(u"&Frequency (Hz):", u"&Frequenz (Hz):");
// An octave is a factor of two: for a sound found at 220 Hz, the neighbours to try are 110 and 440
// Hz.
const TMultilingualString EditFrequencyHint =
    Texts(u"The fundamental found in the sound; type another one (an octave lower or higher, say) and press Enter",
          u"Die im Klang gefundene Grundfrequenz; eine andere eingeben (etwa eine Oktave tiefer oder höher) und Enter "
          u"drücken");
const TMultilingualString LabelPeriodsCaption = Texts(u"&Periods averaged:", u"&Gemittelte Perioden:");
// Aligned periods add up while random noise partly cancels: averaging 4 periods roughly halves
// noise that is independent from one period to the next.
const TMultilingualString SpinPeriodsHint =
    Texts(u"1 takes one period of the sound as f(x); more average that many aligned periods, which removes noise",
          u"1 nimmt eine Periode des Klangs als f(x); mehr mitteln so viele ausgerichtete Perioden, was Rauschen "
          u"entfernt");
const TMultilingualString SoundDescriptionText =
    Texts(u"%1: %2, %3 s at %4 Hz, %5 channel(s) mixed to one", u"%1: %2, %3 s bei %4 Hz, %5 Kanal/Kanäle zu einem gemischt");
// The limit of 30 s is fixed text, while %1 is the length of the whole sound, not of the part
// used.
const TMultilingualString SoundCutText = Texts(u"Only the first 30 s of the sound (%1 s) are used.",
                                               u"Nur die ersten 30 s des Klangs (%1 s) werden verwendet.");
const TMultilingualString RecordingNowText = Texts(u"Recording ...", u"Aufnahme läuft ...");
// Names the record button by its caption, without the &, so it has to follow ButtonRecordCaption
// in both languages.
const TMultilingualString RecordingPromptText =
    Texts(u"Sing a vowel or play a note, and press Record.", u"Einen Vokal singen oder einen Ton spielen und Aufnehmen drücken.");
const TMultilingualString FrequencyInvalidText =
    Texts(u"The frequency must lie between %1 and %2 Hz.", u"Die Frequenz muss zwischen %1 und %2 Hz liegen.");

const TMultilingualString OpenDialogTitleSoundFile = Texts(u"Open a sound file", u"Sound-Datei öffnen");
// Pairs of name and pattern, split by |. With WAV for %1 and *.wav for %2, the English text
// becomes "Sound files (WAV)|*.wav|all file types (*.*)|*.*". Both languages need the same order
// of pairs, because the settings file keeps the chosen filter by number and not by name.
const TMultilingualString OpenDialogFilterSoundFile =
    Texts(u"Sound files (%1)|%2|all file types (*.*)|*.*", u"Sound-Dateien (%1)|%2|alle Dateien (*.*)|*.*");
const TMultilingualString MessageBoxTextSoundFileNotReadable =
    Texts(u"The sound file %1 cannot be read: %2", u"Die Sound-Datei %1 kann nicht gelesen werden: %2");
const TMultilingualString MessageBoxTextNoSoundFile =
    Texts(u"%1 is no sound file that Sinuflex opens (it opens %2): %3",
          u"%1 ist keine Sound-Datei, die Sinuflex öffnet (es öffnet %2): %3");
const TMultilingualString MessageBoxTextNoSoundDecoder =
    Texts(u"Sound files cannot be opened: %1", u"Sound-Dateien können nicht geöffnet werden: %1");
// The limits are given in kHz but %2 in Hz, so a rate of 4000 is reported as 4000 Hz against a
// lowest of 8 kHz.
const TMultilingualString MessageBoxTextSoundSampleRate =
    Texts(u"%1 has a sample rate of %2 Hz; Sinuflex takes sounds of 8 to 192 kHz.",
          u"%1 hat eine Abtastrate von %2 Hz; Sinuflex nimmt Klänge von 8 bis 192 kHz.");
const TMultilingualString MessageBoxTextSoundEmpty =
    Texts(u"No period found: %1 holds no sound.", u"Keine Periode gefunden: %1 enthält keinen Klang.");
const TMultilingualString MessageBoxTextSoundSilent =
    Texts(u"No period found: %1 is silent.", u"Keine Periode gefunden: %1 ist still.");
// The name takes %1 here, which moves the two limits to %2 and %3; in FrequencyInvalidText they
// are %1 and %2.
const TMultilingualString MessageBoxTextSoundNotPeriodic =
    Texts(u"No period found: %1 repeats at no frequency between %2 and %3 Hz.",
          u"Keine Periode gefunden: %1 wiederholt sich bei keiner Frequenz zwischen %2 und %3 Hz.");
const TMultilingualString MessageBoxTextNoRecording =
    Texts(u"Nothing could be recorded: no microphone, or access to it refused (%1).",
          u"Es konnte nichts aufgenommen werden: kein Mikrofon, oder der Zugriff wurde verweigert (%1).");
// The same words as FormSoundCaption but a separate constant, so a new title for the dialog leaves
// the message boxes as they are.
const TMultilingualString MessageBoxCaptionSound = Texts(u"Sound", u"Klang");
