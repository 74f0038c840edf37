// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's file commands: the open and save buttons of the coefficient file, the two save
// items of the graph menu, and loading the last coefficient file at start-up. Each describes its file
// family to the windows' file helper (savefile.h) and leaves the work to the readers and writers.
#include "unitmain/window/mainwindow.h"

#include "unitmain/engine/coefficientfile.h"
#include "unitmain/engine/coefficients.h"
#include "unitmain/engine/exportfiles.h"
#include "unitmain/engine/graph.h"
#include "unitmain/window/savefile.h"
#include "unitmain/engine/state.h"
#include "unitmain/engine/texts.h"

namespace {

const QString CsvExtension = QStringLiteral(".csv");

// The coefficient file's dialog, for loading and for saving alike.
TFileRequest FourierCoefficientSetFileRequest(const TMultilingualString &title, const QString &fileName,
                                              const TMultilingualString &typeRefusedText) {
    return TFileRequest{title[Language], fileName, DialogFilterCsvFile[Language], CsvExtension,
                        FileTypeCheck(Files.FourierCoefficientSetFileType, FourierCoefficientSetFileTypeOfExtension),
                        typeRefusedText[Language]};
}

} // namespace

void TFormMain::SpeedButtonCoefficientFileSaveAsOnClick() {
    CommitPendingEdits();
    TFileLocation &file = Files.FourierCoefficientSetFile;
    SaveFileFromDialog(file,
                       FourierCoefficientSetFileRequest(SaveDialogTitleFourierCoefficientSetFile, file.Spec,
                                                        MessageBoxTextFourierCoefficientSetFileTypeCannotBeSaved),
                       WriteFourierCoefficientSetFile);
}

void TFormMain::SpeedButtonCoefficientFileOpenOnClick() {
    TFileLocation &file = Files.FourierCoefficientSetFile;
    AskForFileToOpen(file,
                     FourierCoefficientSetFileRequest(OpenDialogTitleFourierCoefficientSetFile, OpenDialogFileName,
                                                      MessageBoxTextFourierCoefficientSetFileTypeCannotBeOpened),
                     [this, previous = file](TFileChoice choice) { OpenChosenFourierCoefficientSetFile(choice, previous); });
}

void TFormMain::OpenChosenFourierCoefficientSetFile(TFileChoice choice, const TFileLocation &previous) {
    TFileLocation &file = Files.FourierCoefficientSetFile;
    if (choice != TFileChoice::Cancelled)
        OpenDialogFileName = file.Spec;
    if (choice != TFileChoice::Accepted)
        return;
    // A file that vanished after the dialog closed is left alone.
    if (!FourierCoefficientSetFileExists(file.Spec))
        return;
    const TFileOutcome outcome = ReadFourierCoefficientSetFile(file.Spec);
    ActOnFileOutcome(outcome);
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
        ActOnFileOutcome(ReadFourierCoefficientSetFile(spec));
    // A start that could not load the file begins with an empty user-defined set.
    if (!Coefficients.FourierCoefficientSetFileLoaded)
        ResetFourierCoefficientSetUserFunction();
}

void TFormMain::PopupMenuItemSaveFunctionValuesOnClick() {
    TFileLocation &file = Files.DataFile;
    SaveFileFromDialog(file,
                       TFileRequest{SaveDialogTitleDataFile[Language], file.Spec, DialogFilterCsvFile[Language],
                                    CsvExtension, FileTypeCheck(Files.DataFileType, DataFileTypeOfExtension),
                                    MessageBoxTextDataFileTypeCannotBeSaved[Language]},
                       WriteDataFile);
}

void TFormMain::PopupMenuItemSaveGraphicOnClick() {
    TFileLocation &file = Files.GraphFile;
    SaveFileFromDialog(file,
                       TFileRequest{SaveDialogTitleImgFile[Language], file.Spec, SaveDialogFilterImgFile[Language],
                                    QStringLiteral(".png"),
                                    FileTypeCheck(Files.GraphFileType, GraphFileTypeOfExtension),
                                    MessageBoxTextGraphicFileTypeCannotBeSaved[Language]},
                       [](const QString &spec) { return WriteGraphFile(Files.GraphFileType, spec); });
}
