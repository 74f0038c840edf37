// The main window: for now the graph of the current state, repainted at every new size.
#pragma once

#include "windowseam.h"

#include <QWidget>

class TFormMain : public QWidget, public TMainWindowSeam {
    Q_OBJECT
public:
    explicit TFormMain(QWidget *parent = nullptr);
    ~TFormMain() override;

    void ForeFactorLabelChanged(const QString &, bool) override {}
    void ForeFactorTextChanged(const QString &) override {}
    void WindowTitleChanged(const QString &title) override { setWindowTitle(title); }
    void CoefficientLooksChanged(bool) override {}
    void DisplayFourierCoefficients(int, int) override {}
    void GraphRepainted() override { update(); }
    void SoundButtonAllowed(bool) override {}

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
};
