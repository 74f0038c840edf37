// SPDX-License-Identifier: GPL-3.0-or-later
// The file dialogs of a browser. A page cannot look into the user's folders: a file to open comes from
// the browser's own file picker, and its content is put into the page's storage for the program to read
// as any file; a save asks in a small dialog for the name and type of the download, and the file is
// written into the page's storage under that name and handed to the browser (storage.h).
#include "platform/storage.h"
#include "platform/ui.h"

#include <QApplication>
#include <QCoreApplication>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSaveFile>
#include <QTimer>

#include <algorithm>

namespace Platform {
namespace {

// The files the user opens or saves: a folder of the page's home, kept in the browser's storage, so
// that the coefficient file the next start loads is still there after a reload.
QString KeptFilesFolder() { return QDir::homePath() + QStringLiteral("/Files"); }

// Larger picked files are read from the page's memory only: none the program can use is that large,
// and the browser's storage is not filled with them.
constexpr qsizetype LargestKeptFile = 4 * 1024 * 1024;

// A name the browser gave (or the user typed) as a file of the folder: its last part only.
QString FileSpecIn(const QString &folder, const QString &name) {
    QString fileName = QFileInfo(name).fileName();
    if (fileName.isEmpty() || fileName == QLatin1String(".") || fileName == QLatin1String(".."))
        fileName = QStringLiteral("file");
    return QDir(folder).filePath(fileName);
}

// The content written whole under the folder, the browser's storage written back; false when it could
// not be written.
bool WriteFile(const QString &spec, const QByteArray &content) {
    if (!QDir().mkpath(QFileInfo(spec).path()))
        return false;
    QSaveFile file(spec);
    if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size() || !file.commit())
        return false;
    KeepWrittenFile(spec);
    return true;
}

// The first concrete extension of a Qt name filter ("Portable Network Graphics (*.png)" gives ".png"),
// or empty for "*".
QString FilterExtension(const QString &nameFilter) {
    static const QRegularExpression pattern(QStringLiteral("\\*(\\.[^ *;)]+)"));
    const QRegularExpressionMatch match = pattern.match(nameFilter);
    return match.hasMatch() ? match.captured(1) : QString();
}

// The save dialog of a page: the name of the download and its type.
class TDownloadDialog final : public QDialog {
public:
    explicit TDownloadDialog(const TFileDialogRequest &request) : QDialog(QApplication::activeWindow()) {
        setWindowTitle(request.Title);
        Filters = QtNameFilters(request.Filter);
        const QString offered = QFileInfo(request.FileName).fileName();
        Name.setText(offered.isEmpty() ? QStringLiteral("Sinuflex") + request.DefaultExt : offered);
        // The fields are named by their captions, in the program's language.
        const TFileDialogWords &words = request.Words;
        auto plain = [](const QString &caption) { return QString(caption).remove(u'&').remove(u':').trimmed(); };
        Name.setAccessibleName(plain(words.FileName));
        Type.addItems(Filters);
        Type.setAccessibleName(plain(words.FileType));
        if (request.FilterIndex >= 1 && request.FilterIndex <= Filters.size())
            Type.setCurrentIndex(request.FilterIndex - 1);
        DefaultExt = request.DefaultExt;
        auto *form = new QFormLayout(this);
        form->addRow(words.FileName, &Name);
        form->addRow(words.FileType, &Type);
        auto *buttons = new QDialogButtonBox(QDialogButtonBox::Save | QDialogButtonBox::Cancel);
        buttons->button(QDialogButtonBox::Save)->setText(words.Save);
        buttons->button(QDialogButtonBox::Cancel)->setText(words.Cancel);
        form->addRow(buttons);
        connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
        connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
        connect(&Name, &QLineEdit::textChanged, this, [this, buttons] {
            buttons->button(QDialogButtonBox::Save)->setEnabled(!Name.text().trimmed().isEmpty());
        });
        // Another type changes the name's extension to the type's, as a desktop's save dialog does.
        connect(&Type, &QComboBox::currentIndexChanged, this, [this](int index) {
            const QString extension = FilterExtension(Filters.value(index));
            if (extension.isEmpty())
                return;
            const QString name = Name.text().trimmed();
            const QString suffix = QFileInfo(name).suffix();
            Name.setText((suffix.isEmpty() ? name : name.left(name.size() - suffix.size() - 1)) + extension);
        });
        // Room for the title, a long name and the longest type.
        Name.setMinimumWidth(320);
        setMinimumWidth(std::max(440, fontMetrics().horizontalAdvance(request.Title) + 80));
        Name.selectAll();
    }

    TFileDialogAnswer Answer() const {
        QString name = Name.text().trimmed();
        if (QFileInfo(name).suffix().isEmpty())
            name += DefaultExt;
        return TFileDialogAnswer{FileSpecIn(KeptFilesFolder(), name), Type.currentIndex() + 1};
    }

private:
    QStringList Filters;
    QString DefaultExt;
    QLineEdit Name;
    QComboBox Type;
};

} // namespace

std::optional<TFileDialogAnswer> ExecuteOpenDialog(const TFileDialogRequest &request) {
    // A page has no modal open dialog (AskForOpenFile asks the browser): only a test's answer.
    if (TUiRecorder *recorder = UiRecorderForTesting()) {
        recorder->FileDialogs << TFileDialogRecord{request, false};
        if (!recorder->FileDialogAnswers.isEmpty())
            return recorder->FileDialogAnswers.takeFirst();
    }
    return std::nullopt;
}

std::optional<TFileDialogAnswer> ExecuteSaveDialog(const TFileDialogRequest &request) {
    if (TUiRecorder *recorder = UiRecorderForTesting()) {
        recorder->FileDialogs << TFileDialogRecord{request, true};
        if (recorder->FileDialogAnswers.isEmpty())
            return std::nullopt;
        return recorder->FileDialogAnswers.takeFirst();
    }
    TDownloadDialog dialog(request);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    // The folder of the kept files exists once the user has opened or saved a first file.
    QDir().mkpath(KeptFilesFolder());
    return dialog.Answer();
}

void AskForOpenFile(const TFileDialogRequest &request,
                    const std::function<void(const std::optional<TFileDialogAnswer> &)> &answered) {
    if (UiRecorderForTesting()) {
        answered(ExecuteOpenDialog(request));
        return;
    }
    const int filterIndex = request.FilterIndex;
    QFileDialog::getOpenFileContent(
        QtNameFilters(request.Filter).join(QStringLiteral(";;")),
        [answered, filterIndex](const QString &fileName, const QByteArray &content) {
            if (fileName.isEmpty())
                return; // the picker was closed without a file
            // A file that cannot be kept is still read, from the page's memory (which never refuses a
            // file: a failure there would show as a file that cannot be read).
            QString spec = FileSpecIn(KeptFilesFolder(), fileName);
            if (content.size() > LargestKeptFile || !WriteFile(spec, content)) {
                spec = FileSpecIn(QDir::tempPath() + QStringLiteral("/sinuflex-opened"), fileName);
                WriteFile(spec, content);
            }
            // The browser hands the file over in a callback of its own, from which the program must not
            // wait (a message box, a dialog): the answer goes on from the program's event loop.
            QTimer::singleShot(0, QCoreApplication::instance(),
                               [answered, answer = TFileDialogAnswer{spec, filterIndex}] { answered(answer); });
        });
}

} // namespace Platform
