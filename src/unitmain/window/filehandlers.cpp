// The main window's file commands: the open and save buttons of the coefficient file, the two save
// items of the graph menu, and loading the last coefficient file at start-up. Each asks for a file in
// the platform's file dialog, keeps the chosen file's location, decides the type by the extension
// alone and leaves the work to the readers and writers.
#include "mainwindow.h"

#include "coefficientfile.h"
#include "coefficients.h"
#include "exportfiles.h"
#include "filelocation.h"
#include "graph.h"
#include "platform/ui.h"
#include "state.h"
#include "texts.h"

namespace {

const QString CsvExtension = QStringLiteral(".csv");

// Beeps and messages in the order the file operation asks for them.
void PlayFileOutcome(const TFileOutcome &outcome) {
    if (outcome.ErrorBeep) {
        Platform::MessageBeep(Platform::TBeepKind::Error);
        if (!outcome.MessageText.isEmpty())
            Platform::ShowMessageBox(outcome.MessageText, outcome.MessageCaption, QMessageBox::Critical);
    }
    for (int beep = 0; beep < outcome.DefaultBeeps; ++beep)
        Platform::MessageBeep(Platform::TBeepKind::Default);
}

// A refused file type: the error beep and the type's message, "%1" standing for the extension.
void RefuseFileType(const TMultilingualString &message, const QString &extension) {
    Platform::MessageBeep(Platform::TBeepKind::Error);
    Platform::ShowMessageBox(message[Language].arg(extension), MessageBoxCaptionError[Language], QMessageBox::Critical);
}

// The dialog as prepared for a file family: its folder, and the whole spec as the name when asked.
Platform::TFileDialogRequest DialogRequest(const TMultilingualString &title, const TFileLocation &location,
                                           const QString &fileName, const TMultilingualString &filter,
                                           const QString &defaultExt) {
    return Platform::TFileDialogRequest{title[Language], location.Path, fileName, filter[Language],
                                        location.FilterIndex, defaultExt};
}

// What the user confirmed is kept at once, also when its type is refused afterwards.
void StoreDialogAnswer(TFileLocation &location, const Platform::TFileDialogAnswer &answer) {
    location.FilterIndex = answer.FilterIndex;
    location.Spec = answer.FileSpec;
    SplitFileLocation(location);
}

TFourierCoefficientSetFileType FourierCoefficientSetFileTypeOf(const QString &extension) {
    return extension.compare(CsvExtension, Qt::CaseInsensitive) == 0 ? FourierCoefficientSetFileTypeCsv
                                                                      : InvalidFourierCoefficientSetFileType;
}

} // namespace

void TFormMain::SpeedButtonCoefficientFileSaveAsOnClick() {
    CommitPendingEdits();
    TFileLocation &file = Files.FourierCoefficientSetFile;
    const auto answer = Platform::ExecuteSaveDialog(DialogRequest(
        SaveDialogTitleFourierCoefficientSetFile, file, file.Spec, DialogFilterCsvFile, CsvExtension));
    if (!answer)
        return;
    StoreDialogAnswer(file, *answer);
    Files.FourierCoefficientSetFileType = FourierCoefficientSetFileTypeOf(file.Ext);
    if (Files.FourierCoefficientSetFileType == InvalidFourierCoefficientSetFileType) {
        RefuseFileType(MessageBoxTextFourierCoefficientSetFileTypeCannotBeSaved, file.Ext);
        return;
    }
    PlayFileOutcome(WriteFourierCoefficientSetFile(file.Spec));
}

void TFormMain::SpeedButtonCoefficientFileOpenOnClick() {
    TFileLocation &file = Files.FourierCoefficientSetFile;
    const auto answer = Platform::ExecuteOpenDialog(DialogRequest(
        OpenDialogTitleFourierCoefficientSetFile, file, OpenDialogFileName, DialogFilterCsvFile, CsvExtension));
    if (!answer)
        return;
    OpenDialogFileName = answer->FileSpec;
    const TFileLocation previous = file;
    StoreDialogAnswer(file, *answer);
    Files.FourierCoefficientSetFileType = FourierCoefficientSetFileTypeOf(file.Ext);
    if (Files.FourierCoefficientSetFileType == InvalidFourierCoefficientSetFileType) {
        RefuseFileType(MessageBoxTextFourierCoefficientSetFileTypeCannotBeOpened, file.Ext);
        return;
    }
    // A file that vanished after the dialog closed is left alone.
    if (!FourierCoefficientSetFileExists(file.Spec))
        return;
    const TFileOutcome outcome = ReadFourierCoefficientSetFile(file.Spec);
    PlayFileOutcome(outcome);
    if (outcome.Refused) {
        // The set still comes from the file it came from: its name, the next start and the save
        // dialog keep naming that one. The open dialog offers the refused file again.
        const int filterIndex = file.FilterIndex;
        file = previous;
        file.FilterIndex = filterIndex;
        return;
    }
    SetStringGridCoefficientsColWidths();
    // The file fills the user-defined set; the set shown stays the one that is current.
    AssignFourierCoefficients(Coefficients.FourierCoefficientSet);
    RecalculateAndDrawGraph(TRecalculation::Series);
}

void TFormMain::LoadLastFourierCoefficientSetFile() {
    const QString &spec = Files.FourierCoefficientSetFile.Spec;
    if (FourierCoefficientSetFileExists(spec))
        PlayFileOutcome(ReadFourierCoefficientSetFile(spec));
    // A start that could not load the file begins with an empty user-defined set.
    if (!Coefficients.FourierCoefficientSetFileLoaded)
        ResetFourierCoefficientSetUserFunction();
}

void TFormMain::PopupMenuItemSaveFunctionValuesOnClick() {
    TFileLocation &file = Files.DataFile;
    const auto answer = Platform::ExecuteSaveDialog(
        DialogRequest(SaveDialogTitleDataFile, file, file.Spec, DialogFilterCsvFile, CsvExtension));
    if (!answer)
        return;
    StoreDialogAnswer(file, *answer);
    Files.DataFileType =
        file.Ext.compare(CsvExtension, Qt::CaseInsensitive) == 0 ? DataFileTypeCsv : InvalidDataFileType;
    if (Files.DataFileType == InvalidDataFileType) {
        RefuseFileType(MessageBoxTextDataFileTypeCannotBeSaved, file.Ext);
        return;
    }
    PlayFileOutcome(WriteDataFile(file.Spec));
}

void TFormMain::PopupMenuItemSaveGraphicOnClick() {
    TFileLocation &file = Files.GraphFile;
    const auto answer = Platform::ExecuteSaveDialog(DialogRequest(SaveDialogTitleImgFile, file, file.Spec,
                                                                  SaveDialogFilterImgFile, QStringLiteral(".png")));
    if (!answer)
        return;
    StoreDialogAnswer(file, *answer);
    Files.GraphFileType = GraphFileTypeOfExtension(file.Ext);
    if (Files.GraphFileType == InvalidGraphFileType) {
        RefuseFileType(MessageBoxTextGraphicFileTypeCannotBeSaved, file.Ext);
        return;
    }
    PlayFileOutcome(WriteGraphFile(Files.GraphFileType, file.Spec));
}
