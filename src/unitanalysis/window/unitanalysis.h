// SPDX-License-Identifier: GPL-3.0-or-later
// The window "Spectrum and convergence": a non-modal window beside the main window, opened by the graph
// menu's last item and by F3. It shows the spectrum of s(x), the error E(n) against n with its fitted
// slope, and s(x) around its largest value (the overshoot), with the numbers in lines below, and
// offers the smoothing of the partial sum. It follows every change of the series at once while it is
// shown; hidden, it costs nothing. Created on first use, it keeps its place and size in the settings
// file, written with the main window's settings.
#pragma once

#include "StdUnits/UnitLanguage/unitlanguage.h"
#include "unitmain/engine/state.h"

#include <QFont>
#include <QImage>
#include <QWidget>

#include <functional>

class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class TFormMain;

// One picture of the window: shows its image as last painted, asks for a new painting when its size
// changes, and offers copying and saving on a right click (or the context-menu key).
class TAnalysisPicture : public QWidget {
    Q_OBJECT
public:
    TAnalysisPicture(const QImage &image, QWidget *parent);

    std::function<void()> OnResize;
    std::function<void(QPoint)> OnClick;
    std::function<void()> OnCopy;
    std::function<void()> OnSave;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    const QImage &Image;
};

// A line of numbers under the pictures, wrapped to the window's width within a fixed height of two
// lines. A new text only repaints it: the window's layout, which a word-wrapping QLabel would ask to
// measure every text anew, stays as it is. Its accessible name is its text.
class TAnalysisText : public QWidget {
    Q_OBJECT
public:
    explicit TAnalysisText(QWidget *parent);
    QString text() const { return Text; }
    void setText(const QString &text);
    void clear() { setText(QString()); }

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    QString Text;
};

class TFormAnalysis : public QWidget {
    Q_OBJECT
public:
    explicit TFormAnalysis(TFormMain *formMain);
    ~TFormAnalysis() override;

    QLabel *LabelSmoothing = nullptr;
    QComboBox *ComboBoxSmoothing = nullptr;
    QLabel *LabelSpectrumView = nullptr;
    QComboBox *ComboBoxSpectrumView = nullptr;
    QCheckBox *CheckBoxSpectrumDecibel = nullptr;
    TAnalysisPicture *ImageSpectrum = nullptr;
    TAnalysisPicture *ImageConvergence = nullptr;
    TAnalysisPicture *ImageOvershoot = nullptr;
    TAnalysisText *LabelError = nullptr;
    TAnalysisText *LabelGraphError = nullptr;
    TAnalysisText *LabelSlope = nullptr;
    TAnalysisText *LabelOvershoot = nullptr;

    void FormAnalysisOnCreate();
    void FormAnalysisOnClose();
    void ChangeLanguage(TLanguage language);
    // Brings the numbers and the pictures up to the program state; the main window's repaint calls it.
    void Refresh();

    void ComboBoxSmoothingOnChange();
    void ComboBoxSpectrumViewOnChange();
    void CheckBoxSpectrumDecibelOnClick();
    // A click on the spectrum selects the clicked harmonic's coefficient in the grid.
    void ImageSpectrumOnClick(QPoint position);
    void PictureCopy(const QImage &picture);
    void PictureSave(const QImage &picture);

protected:
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    TFormMain *FormMain;
    TLanguage AppliedLanguage = NoLanguage;
    // The graph text size the window's own texts were last given, and the font they grow from.
    int AppliedTextSize = DefaultGraphTextSize;
    QFont DesignedFont;
    void ApplyTextSize();
    // The controls are being set from the state: their change handlers do nothing then.
    bool Updating = false;
    // The type of the picture file last chosen.
    TGraphFileType PictureFileType = InvalidGraphFileType;
    void UpdateLabels();
    void UpdateControls();
};

// The one analysis window; null before its first use and after the main window is gone.
extern TFormAnalysis *FormAnalysis;

// Shows the window, created on first use, or brings it forward; it goes with the main window.
void ShowFormAnalysis(TFormMain *formMain);
// Closes it if it is shown, which stores its place and size for the settings file; the main window's
// closing does so before the settings are written.
void CloseFormAnalysisIfVisible();
// Repaints it when it is shown; nothing else. Every new picture of the graph does so.
void RefreshFormAnalysis();
// Destroys it; the main window's going does so.
void DestroyFormAnalysis();

// The start step of the module's window, after its computation's (InitializeAnalysisModule): what it
// attaches to the main window: after the function module's items, the graph menu's "Show error f(x) − s(x)"
// (a check item, greyed while f is unknown) and "Spectrum and convergence" with its key F3.
void InitializeAnalysisWindows();
// The menu item and F3: what is still being typed goes into the set, then the window shows.
void ShowAnalysisWindow(TFormMain &form);
// The three items in a main window.
QAction *PopupMenuItemShowErrorCurve(const TFormMain &form);
QAction *PopupMenuItemSpectrumAndConvergence(const TFormMain &form);
