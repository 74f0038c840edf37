// SPDX-License-Identifier: GPL-3.0-or-later
// The settings dialog: its controls and layout, its texts, the staging of every setting, the colour
// swatches and the owner-drawn language list.
#include "unitsettings/window/unitsettings.h"

#include "unitmain/window/attachments.h"
#include "unitmain/window/buttonglyphs.h"
#include "unitmain/engine/graph.h"
#include "unitmain/window/inifilemessage.h"
#include "unitmain/window/mainwindow.h"
#include "platform/page.h"
#include "platform/ui.h"
#include "unitsettings/engine/settingstexts.h"
#include "unitmain/engine/sound.h"
#include "unitmain/engine/texts.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QSpinBox>
#include <QStyleOptionComboBox>
#include <QStylePainter>
#include <QTimer>

// Builds and runs the modal dialog that edits the settings through staged copies.
// InitializeSettingsModule attaches the command behind the main window's settings button; the
// command creates the dialog on first use and executes it. Each opening refills the controls,
// Staging and AttachedCurveRows from the values in force, changes made by the user go straight
// into those copies, and an accepted dialog copies them back and has the series recalculated. The
// attached curves are matched to their rows by index, so their list must be complete before the
// dialog is created and stay unchanged afterwards.
QPointer<TFormSettings> FormSettings;

namespace {
// The designed part alone. CreateControls adds the projector's 176 pixels on the right, 536 in
// all, and one row height per attached curve below: two curves give 526 + 48 = 574.
constexpr int ClientWidth = 360;
constexpr int ClientHeight = 526;
// Each row of the line widths and the colours. The rows of the attached curves come after the designed
// rows and push everything below them down; the projector's box stands right of the designed ones.
constexpr int RowHeight = 24;
constexpr int ProjectorWidth = 176;
// The step of the arrows, not a grid: a value typed in between is accepted as long as it is in
// range.
constexpr int GraphTextSizeStep = 25;
constexpr int LanguageItemHeight = 15;
constexpr int ShortDelayMilliseconds = 100;
// The dialog's font, "MS Sans Serif" of 8 points; where that is missing the metric twin of Arial comes
// closest to its narrow letters.
QFont DialogFont() {
    QFont font(QStringLiteral("MS Sans Serif"), 8);
    // setFamilies replaces the single family with an ordered list of substitutes, from which Qt
    // takes the first one available.
    font.setFamilies({QStringLiteral("MS Sans Serif"), QStringLiteral("Arial"), QStringLiteral("Liberation Sans")});
    return font;
}

TColor TColorOf(const QColor &color) {
    // Red goes into the lowest byte and alpha is dropped: red 255, green 128, blue 0 becomes
    // 0x0080FF.
    return TColor(color.red()) | TColor(color.green()) << 8 | TColor(color.blue()) << 16;
}

// A flag with the colour of its bottom-left pixel made transparent.
QImage TransparentGlyph(const QImage &glyph) {
    // ARGB32 gives every pixel exactly one QRgb, which the cast of the scan line below relies on,
    // and an alpha channel to clear. The conversion leaves the caller's image untouched.
    QImage image = glyph.convertToFormat(QImage::Format_ARGB32);
    // Needs an image with at least one pixel; the drawing routine checks for a null glyph before
    // calling. Pixels of this colour are cleared wherever they occur, also inside the flag, not
    // just in the area connected to the corner.
    const QRgb transparent = image.pixel(0, image.height() - 1);
    for (int y = 0; y < image.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x)
            if (line[x] == transparent)
                line[x] = 0;
    }
    return image;
}

// The drop-down entries of the language list: the selected one in the highlight colours.
class TLanguageItemDelegate : public QStyledItemDelegate {
public:
    // The combo box becomes the Qt parent and so owns the delegate; the pointer is kept as well
    // because painting needs the items' texts and flags.
    TLanguageItemDelegate(QComboBox *comboBox) : QStyledItemDelegate(comboBox), ComboBox(comboBox) {}

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override {
        // The drawing routine takes its background from the painter's brush and its text colour
        // from the pen, and sets the font itself. Saving and restoring keeps all three from
        // leaking into the next item.
        painter->save();
        const bool selected = option.state & QStyle::State_Selected;
        painter->setBrush(option.palette.brush(selected ? QPalette::Highlight : QPalette::Base));
        painter->setPen(option.palette.color(selected ? QPalette::HighlightedText : QPalette::Text));
        ComboBoxLanguageOnDrawItem(*painter, *ComboBox, index.row(), option.rect);
        painter->restore();
    }

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override {
        // The 24 extra pixels match the text's indent in the drawing routine for a flag of the
        // default width: 16 for the flag and 8 for the gaps.
        return QSize(QStyledItemDelegate::sizeHint(option, index).width() + 24, LanguageItemHeight);
    }

private:
    QComboBox *ComboBox;
};

QLabel *MakeLabel(QWidget *parent, int x, int y) {
    // Left without text and size here; SetLabelText supplies both on each language change.
    auto *label = new QLabel(parent);
    label->move(x, y);
    return label;
}

QSpinBox *MakeSpinEdit(QWidget *parent, int x, int y, int maximum) {
    auto *spin = new QSpinBox(parent);
    spin->setGeometry(x, y, 44, 21);
    // A new spin box holds 0, which this raises to 1. No signal is connected yet at that point, so
    // Staging is not touched.
    spin->setRange(1, maximum);
    return spin;
}

// A check box with its caption left of the box.
QCheckBox *MakeCheckBox(QWidget *parent, int x, int y, int width) {
    auto *check = new QCheckBox(parent);
    check->setLayoutDirection(Qt::RightToLeft);
    check->setGeometry(x, y, width, 19);
    return check;
}

// Four radio items in two columns, filled column by column.
QButtonGroup *MakeRadioItems(QGroupBox *group) {
    auto *items = new QButtonGroup(group);
    items->setExclusive(true);
    const int columnWidth = (group->width() - 16) / 2;
    for (int i = 0; i < 4; ++i) {
        auto *radio = new QRadioButton(group);
        // In a group 164 wide a column has (164 - 16) / 2 = 74 pixels. Item 1 goes to x 8, y 38,
        // below item 0, and item 2 to x 82, y 18, at the top of the second column.
        radio->setGeometry(8 + (i / 2) * columnWidth, 18 + (i % 2) * 20, columnWidth, 19);
        // The id equals the index kept in the settings, so the toggle handlers can stage it
        // without conversion.
        items->addButton(radio, i);
    }
    return items;
}

// A caption in the dialog's font, set smaller where the font at hand is wider than designed and the text
// would otherwise run into the control beside it.
void SetLabelText(QLabel *label, const QString &text) {
    // Set by SetLabelRoom; a label without the property gives 0 and is treated as unlimited.
    const int room = label->property("room").toInt();
    QFont font = DialogFont();
    // Starts from the full size on every call, so a caption shrunk for one language grows back for
    // a shorter text. With 8 points the sizes tried are 8, 7.5 and so on down to 5.5; if even that
    // is too wide, 5.5 is kept.
    for (qreal size = font.pointSizeF(); size > 5; size -= 0.5) {
        font.setPointSizeF(size);
        if (room <= 0 || QFontMetrics(font).horizontalAdvance(text) <= room)
            break;
    }
    label->setFont(font);
    label->setText(text);
    // Comes last because the size is computed from the font and text just set.
    label->adjustSize();
}

// The room a caption has: up to 4 pixels before the control at controlLeft.
void SetLabelRoom(QLabel *label, int controlLeft) { label->setProperty("room", controlLeft - 4 - label->x()); }
} // namespace

// ---------------------------------------------------------------------------------------------------

TColorSwatch::TColorSwatch(QWidget *parent) : QFrame(parent) {
    resize(21, 21);
    // The frame is this widget's own background, which shows as a border 2 pixels wide around the
    // inner square (2 + 17 + 2 = 21). Without the auto-fill the palette colours would not be
    // painted.
    setAutoFillBackground(true);
    // Reachable with the Tab key, while a mouse click leaves the focus where it was.
    setFocusPolicy(Qt::TabFocus);
    setCursor(Qt::PointingHandCursor);
    SetFrameColor(Qt::black);
    Inner = new QFrame(this);
    Inner->setGeometry(2, 2, 17, 17);
    Inner->setAutoFillBackground(true);
}

void TColorSwatch::SetColor(TColor color) {
    // Child widgets inherit palette roles they have not set. Setting Window on the inner square
    // itself detaches it from the frame's colour, so a later focus change recolours the border and
    // not the sample.
    QPalette palette = Inner->palette();
    palette.setColor(QPalette::Window, QColorOf(color));
    Inner->setPalette(palette);
}

void TColorSwatch::SetFrameColor(const QColor &color) {
    QPalette framePalette = palette();
    framePalette.setColor(QPalette::Window, color);
    setPalette(framePalette);
}

// A press on the inner square is not taken by it and arrives here as well.
void TColorSwatch::mousePressEvent(QMouseEvent *event) {
    // Accepting stops the press from travelling on to the group box. The button is not examined,
    // so a right click opens the colour dialog as well.
    event->accept();
    emit Pressed();
}

void TColorSwatch::keyPressEvent(QKeyEvent *event) {
    // Returning without the base call leaves the event accepted. Passed on, Enter would reach the
    // dialog and press its default button, OK, instead of opening the colour dialog. Other keys do
    // go on, so Esc still cancels.
    if (event->key() == Qt::Key_Space || event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        emit Pressed();
        return;
    }
    QFrame::keyPressEvent(event);
}

// The frame shows the keyboard focus in the highlight colour.
void TColorSwatch::focusInEvent(QFocusEvent *event) {
    SetFrameColor(QApplication::palette().color(QPalette::Highlight));
    QFrame::focusInEvent(event);
}

void TColorSwatch::focusOutEvent(QFocusEvent *event) {
    SetFrameColor(Qt::black);
    QFrame::focusOutEvent(event);
}

// ---------------------------------------------------------------------------------------------------

void ComboBoxLanguageOnDrawItem(QPainter &canvas, const QComboBox &comboBox, int index, const QRect &rect) {
    // The brush and pen are inputs: the caller must set them to the background and text colours
    // beforehand. An index of -1, meaning no selection, leaves the field filled but empty.
    canvas.fillRect(rect, canvas.brush());
    if (index < 0 || index >= comboBox.count())
        return;
    // Right and bottom edges exclusive, as the centring rule counts them.
    const int left = rect.left();
    const int top = rect.top();
    const int bottom = rect.top() + rect.height();
    // Used when an item has no flag, so that its text starts where it would beside a flag 16
    // pixels wide.
    int glyphWidth = 16;
    const QImage glyph = comboBox.itemData(index).value<QImage>();
    if (!glyph.isNull()) {
        glyphWidth = glyph.width();
        // The + 1 puts an odd remainder above the flag: in a row of 15 pixels starting at 0, a
        // flag 10 high starts at (0 + 15 + 1 - 10) / 2 = 3 and leaves 2 below.
        canvas.drawImage(left + 2, (top + bottom + 1 - glyph.height()) / 2, TransparentGlyph(glyph));
    }
    QRect textRect = rect;
    // The flag starts 2 pixels in, so 6 pixels remain between it and the text. setLeft moves the
    // left edge alone; the right edge stays.
    textRect.setLeft(left + glyphWidth + 8);
    canvas.setFont(DialogFont());
    canvas.drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, comboBox.itemText(index));
}

// The frame and the arrow come from the style, the edit field from the drawing routine.
void TComboBoxLanguage::paintEvent(QPaintEvent *) {
    QStylePainter painter(this);
    QStyleOptionComboBox option;
    initStyleOption(&option);
    // Emptied so that the style has no text or icon of its own to draw in the field.
    option.currentText.clear();
    option.currentIcon = QIcon();
    painter.drawComplexControl(QStyle::CC_ComboBox, option);
    const QRect editField = style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
    // Sets the two inputs the drawing routine expects, as the delegate does for the entries of the
    // opened list.
    painter.setBrush(palette().brush(QPalette::Base));
    painter.setPen(palette().color(QPalette::Text));
    ComboBoxLanguageOnDrawItem(painter, *this, currentIndex(), editField);
}

void TComboBoxLanguage::focusOutEvent(QFocusEvent *event) {
    QComboBox::focusOutEvent(event);
    // Lets the dialog schedule a redraw of the closed field; sent after the base class has dealt
    // with the loss of focus.
    emit FocusLeft();
}

// ---------------------------------------------------------------------------------------------------

TFormSettings::TFormSettings(QWidget *parent) : QDialog(parent) {
    // Must come first: FormSettingsOnCreate uses the finished size, sets a spin edit's maximum and
    // fills the language list.
    CreateControls();
    FormSettingsOnCreate();
}

std::array<TFormSettings::TSwatch, 7> TFormSettings::Swatches() const {
    // Ties each swatch to its staged field through a member pointer, so that showing, choosing and
    // tooltips all loop over one table. The panel pointers are read at the call, so it is usable
    // only after CreateControls. A further designed colour needs an entry here as well as in
    // CreateControls.
    return {{
        {PanelAxesColorFrame, &TStagedSettings::NewAxesColor, ColorDialogTitleAxes},
        {PanelFunctionColorFrame, &TStagedSettings::NewFunctionColor, ColorDialogTitleFunction},
        {PanelFourierSeriesColorFrame, &TStagedSettings::NewFourierSeriesColor, ColorDialogTitleFourierSeries},
        {PanelHarmonicsColorFrame, &TStagedSettings::NewHarmonicsColor, ColorDialogTitleHarmonics},
        {PanelHighlightedHarmonicColorFrame, &TStagedSettings::NewHighlightedHarmonicColor,
         ColorDialogTitleHighlightedHarmonic},
        {PanelGridLineColorFrame, &TStagedSettings::NewGridLineColor, ColorDialogTitleGridLines},
        {PanelBackgroundColorFrame, &TStagedSettings::NewBackgroundColor, ColorDialogTitleBackground},
    }};
}

// The layout as designed: a fixed client area, four group boxes stacked, the language box bottom left and
// the two buttons bottom right. Beyond the design, the graphic box holds a row of width and colour for
// each attached curve, and is taller by those rows (everything below it moves down with it), and the box
// for a projector, with the graph text size, stands right of the general box.
void TFormSettings::CreateControls() {
    // The number of attached curves is fixed into the layout here. Later loops run over
    // AttachedCurveSettings and index AttachedCurveRows with the same i, without checking that the
    // lengths still agree.
    const int curves = int(AttachedCurveSettings().size());
    const int curveRows = RowHeight * curves;
    // CustomizeWindowHint switches off the default title-bar decorations, leaving the title and
    // the close button named here.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFont(DialogFont());
    setFixedSize(ClientWidth + ProjectorWidth, ClientHeight + curveRows);

    GroupBoxGeneral = new QGroupBox(this);
    GroupBoxGeneral->setGeometry(4, 2, 352, 98);
    LabelCsvSeparatorChar = MakeLabel(GroupBoxGeneral, 8, 22);
    ComboBoxCsvSeparatorChar = new QComboBox(GroupBoxGeneral);
    ComboBoxCsvSeparatorChar->setGeometry(164, 18, 180, 21);
    // Stores 164 - 4 - 8 = 152 pixels. The room has to be known before the first ChangeLanguage,
    // which fits the text to it, and the label must already be in place because its x is part of
    // the sum.
    SetLabelRoom(LabelCsvSeparatorChar, ComboBoxCsvSeparatorChar->x());
    ComboBoxCsvSeparatorChar->setMaxVisibleItems(4);
    LabelCsvSeparatorChar->setBuddy(ComboBoxCsvSeparatorChar);
    CheckBoxCsvFilesContainHeaderLineFlag = MakeCheckBox(GroupBoxGeneral, 8, 46, 336);
    CheckBoxInvertMouseWheelFlag = MakeCheckBox(GroupBoxGeneral, 8, 70, 336);

    GroupBoxProjector = new QGroupBox(this);
    // Ends at 360 + 172 = 532, which leaves the same 4 pixels at the right edge as the other boxes
    // have at the left.
    GroupBoxProjector->setGeometry(ClientWidth, 2, ProjectorWidth - 4, 98);
    LabelGraphTextSize = MakeLabel(GroupBoxProjector, 8, 22);
    SpinEditGraphTextSize = MakeSpinEdit(GroupBoxProjector, 8, 40, MaxGraphTextSize);
    SpinEditGraphTextSize->resize(72, 21);
    // Replaces the minimum of 1 that MakeSpinEdit sets.
    SpinEditGraphTextSize->setMinimum(MinGraphTextSize);
    SpinEditGraphTextSize->setSingleStep(GraphTextSizeStep);
    SpinEditGraphTextSize->setSuffix(QStringLiteral(" %"));
    // The label stands above its spin edit, so its limit is the box's edge: 172 - 4 - 8 = 160
    // pixels.
    SetLabelRoom(LabelGraphTextSize, GroupBoxProjector->width());
    LabelGraphTextSize->setBuddy(SpinEditGraphTextSize);
    LabelFullScreen = MakeLabel(GroupBoxProjector, 8, 70);
    SetLabelRoom(LabelFullScreen, GroupBoxProjector->width());

    GroupBoxGraphic = new QGroupBox(this);
    // Without attached curves it ends at 102 + 244 = 346, two pixels above the sound box at 348.
    // Both take the same curveRows, which keeps that gap for any number of curves.
    GroupBoxGraphic->setGeometry(4, 102, 352, 244 + curveRows);
    LabelMaxHarmonicsGraphCount = MakeLabel(GroupBoxGraphic, 8, 22);
    // The maximum of 99 is provisional; FormSettingsOnCreate replaces it with
    // MaxMaxHarmonicsGraphCount.
    SpinEditMaxHarmonicsGraphCount = MakeSpinEdit(GroupBoxGraphic, 300, 18, 99);
    SetLabelRoom(LabelMaxHarmonicsGraphCount, SpinEditMaxHarmonicsGraphCount->x());
    LabelMaxHarmonicsGraphCount->setBuddy(SpinEditMaxHarmonicsGraphCount);

    GroupBoxLineWidths = new QGroupBox(GroupBoxGraphic);
    GroupBoxLineWidths->setGeometry(8, 44, 164, 146 + curveRows);
    // Pointers to the members, so that one loop can create the controls and store them. This array
    // and the next must list the curves in the same order, or a caption would stand beside another
    // curve's width.
    QLabel **widthLabels[] = {&LabelAxesWidth, &LabelFunctionWidth, &LabelFourierSeriesWidth, &LabelHarmonicsWidth,
                              &LabelHighlightedHarmonicWidth};
    QSpinBox **widthSpins[] = {&SpinEditAxesWidth, &SpinEditFunctionWidth, &SpinEditFourierSeriesWidth,
                               &SpinEditHarmonicsWidth, &SpinEditHighlightedHarmonicWidth};
    for (int row = 0; row < 5; ++row) {
        *widthLabels[row] = MakeLabel(GroupBoxLineWidths, 8, 22 + 24 * row);
        *widthSpins[row] =
            MakeSpinEdit(GroupBoxLineWidths, 120, 18 + 24 * row, row == 0 ? MaxAxesWidth : MaxCurveWidth);
        (*widthSpins[row])->resize(38, 21);
        SetLabelRoom(*widthLabels[row], (*widthSpins[row])->x());
        (*widthLabels[row])->setBuddy(*widthSpins[row]);
    }
    CheckBoxGridLinesDotted = MakeCheckBox(GroupBoxGraphic, 8, 194 + curveRows, 164);
    CheckBoxGraphFontBold = MakeCheckBox(GroupBoxGraphic, 8, 218 + curveRows, 164);

    GroupBoxColors = new QGroupBox(GroupBoxGraphic);
    GroupBoxColors->setGeometry(178, 44, 166, 192 + curveRows);
    // The order here and in the panel array is the order on the screen, and has to agree between
    // the two. Row 3, for example, puts the harmonics label at y 21 + 72 = 93 and its swatch at
    // 90.
    QLabel **colorLabels[] = {&LabelAxesColor,           &LabelFunctionColor,        &LabelFourierSeriesColor,
                              &LabelHarmonicsColor,      &LabelHighlightedHarmonicColor, &LabelGridLineColor,
                              &LabelBackgroundColor};
    TColorSwatch **colorPanels[] = {&PanelAxesColorFrame,      &PanelFunctionColorFrame,
                                    &PanelFourierSeriesColorFrame, &PanelHarmonicsColorFrame,
                                    &PanelHighlightedHarmonicColorFrame, &PanelGridLineColorFrame,
                                    &PanelBackgroundColorFrame};
    for (int row = 0; row < 7; ++row) {
        *colorLabels[row] = MakeLabel(GroupBoxColors, 8, 21 + 24 * row);
        *colorPanels[row] = new TColorSwatch(GroupBoxColors);
        (*colorPanels[row])->move(136, 18 + 24 * row);
        SetLabelRoom(*colorLabels[row], (*colorPanels[row])->x());
        // The swatch passes itself along, and PanelColorOnMouseDown finds the colour to edit by
        // comparing that pointer.
        connect(*colorPanels[row], &TColorSwatch::Pressed, this,
                [this, panel = *colorPanels[row]] { PanelColorOnMouseDown(panel); });
    }
    // The attached curves' rows, after the designed five widths and seven colours.
    for (int curve = 0; curve < curves; ++curve) {
        TAttachedCurveRow row;
        // The two columns continue from different rows because there are five designed widths but
        // seven colours: the first attached curve has its width label at y 22 + 120 = 142 and its
        // colour label at 21 + 168 = 189.
        row.LabelWidth = MakeLabel(GroupBoxLineWidths, 8, 22 + RowHeight * (5 + curve));
        row.SpinEditWidth = MakeSpinEdit(GroupBoxLineWidths, 120, 18 + RowHeight * (5 + curve), MaxCurveWidth);
        row.SpinEditWidth->resize(38, 21);
        SetLabelRoom(row.LabelWidth, row.SpinEditWidth->x());
        row.LabelWidth->setBuddy(row.SpinEditWidth);
        row.LabelColor = MakeLabel(GroupBoxColors, 8, 21 + RowHeight * (7 + curve));
        row.PanelColorFrame = new TColorSwatch(GroupBoxColors);
        row.PanelColorFrame->move(136, 18 + RowHeight * (7 + curve));
        SetLabelRoom(row.LabelColor, row.PanelColorFrame->x());
        // Looks the row up by index at the time of the signal. A reference to row would dangle
        // after this iteration, and one into the vector could be invalidated by a later push_back.
        connect(row.SpinEditWidth, &QSpinBox::valueChanged, this,
                [this, curve](int value) { AttachedCurveRows[std::size_t(curve)].NewWidth = value; });
        connect(row.PanelColorFrame, &TColorSwatch::Pressed, this,
                [this, panel = row.PanelColorFrame] { PanelColorOnMouseDown(panel); });
        // Follows the connections without harm, since nothing changes the spin edit's value
        // between them and this line.
        AttachedCurveRows.push_back(row);
    }

    GroupBoxSound = new QGroupBox(this);
    GroupBoxSound->setGeometry(4, 348 + curveRows, 352, 116);
    LabelSoundFilePlayTime = MakeLabel(GroupBoxSound, 8, 22);
    SpinEditSoundFilePlayTime = MakeSpinEdit(GroupBoxSound, 300, 18, 10);
    SetLabelRoom(LabelSoundFilePlayTime, SpinEditSoundFilePlayTime->x());
    LabelSoundFilePlayTime->setBuddy(SpinEditSoundFilePlayTime);
    RadioGroupFrequency = new QGroupBox(GroupBoxSound);
    RadioGroupFrequency->setGeometry(8, 44, 164, 64);
    RadioGroupFrequencyItems = MakeRadioItems(RadioGroupFrequency);
    RadioGroupSampleRate = new QGroupBox(GroupBoxSound);
    RadioGroupSampleRate->setGeometry(178, 44, 166, 64);
    RadioGroupSampleRateItems = MakeRadioItems(RadioGroupSampleRate);
    // The sample rates read the same in both languages and are set once. The frequency texts
    // depend on the chosen rate and are left to UpdateRadioGroupFrequency.
    for (int i = 0; i < 4; ++i)
        RadioGroupSampleRateItems->button(i)->setText(QString::fromLatin1(SampleRateStrings[i]));

    GroupBoxLanguage = new QGroupBox(this);
    GroupBoxLanguage->setGeometry(4, 470 + curveRows, 182, 50);
    ComboBoxLanguage = new TComboBoxLanguage(GroupBoxLanguage);
    ComboBoxLanguage->setGeometry(8, 20, 166, 22);
    // Paints the entries of the opened list; the closed field is painted by TComboBoxLanguage
    // itself. Both use ComboBoxLanguageOnDrawItem and so look alike.
    ComboBoxLanguage->setItemDelegate(new TLanguageItemDelegate(ComboBoxLanguage));

    BitBtnOk = new QPushButton(this);
    BitBtnOk->setGeometry(190, 476 + curveRows, 82, 44);
    BitBtnOk->setDefault(true);
    BitBtnOk->setIcon(OkGlyph());
    BitBtnCancel = new QPushButton(this);
    BitBtnCancel->setGeometry(274, 476 + curveRows, 82, 44);
    BitBtnCancel->setIcon(CancelGlyph());

    TimerShortDelay = new QTimer(this);
    TimerShortDelay->setInterval(ShortDelayMilliseconds);
    TimerShortDelay->setSingleShot(true);

    // Every change goes into its staging variable at once.
    connect(ComboBoxCsvSeparatorChar, &QComboBox::activated, this, &TFormSettings::ComboBoxCsvSeparatorCharOnChange);
    // toggled and valueChanged also fire when FormSettingsOnShow sets a control. The handlers then
    // store the value being shown, which is the one staged there anyway.
    connect(CheckBoxCsvFilesContainHeaderLineFlag, &QCheckBox::toggled, this,
            [](bool checked) { Staging.NewCsvFilesContainHeaderLineFlag = checked; });
    connect(CheckBoxInvertMouseWheelFlag, &QCheckBox::toggled, this,
            [](bool checked) { Staging.NewInvertMouseWheelFlag = checked; });
    connect(CheckBoxGridLinesDotted, &QCheckBox::toggled, this, [](bool checked) { Staging.NewGridLineDotted = checked; });
    connect(CheckBoxGraphFontBold, &QCheckBox::toggled, this, [](bool checked) { Staging.NewGraphFontBold = checked; });
    connect(SpinEditMaxHarmonicsGraphCount, &QSpinBox::valueChanged, this,
            [](int value) { Staging.NewMaxHarmonicsGraphCount = value; });
    connect(SpinEditAxesWidth, &QSpinBox::valueChanged, this, [](int value) { Staging.NewAxesWidth = value; });
    connect(SpinEditFunctionWidth, &QSpinBox::valueChanged, this, [](int value) { Staging.NewFunctionWidth = value; });
    connect(SpinEditFourierSeriesWidth, &QSpinBox::valueChanged, this,
            [](int value) { Staging.NewFourierSeriesWidth = value; });
    connect(SpinEditHarmonicsWidth, &QSpinBox::valueChanged, this, [](int value) { Staging.NewHarmonicsWidth = value; });
    connect(SpinEditHighlightedHarmonicWidth, &QSpinBox::valueChanged, this,
            [](int value) { Staging.NewHighlightedHarmonicWidth = value; });
    connect(SpinEditSoundFilePlayTime, &QSpinBox::valueChanged, this,
            [](int value) { Staging.NewSoundFilePlayTime = std::uint16_t(value); });
    connect(SpinEditGraphTextSize, &QSpinBox::valueChanged, this, [](int value) { Staging.NewGraphTextSize = value; });
    // Sent for the button that goes off as well as the one that comes on; without the test the
    // outgoing id could be staged.
    connect(RadioGroupFrequencyItems, &QButtonGroup::idToggled, this, [](int id, bool checked) {
        if (checked)
            Staging.NewFrequencyIndex = id;
    });
    connect(RadioGroupSampleRateItems, &QButtonGroup::idToggled, this, [this](int id, bool checked) {
        if (checked)
            RadioGroupSampleRateOnClick(id);
    });
    // activated reports a choice made by the user and not setCurrentIndex, so filling or showing
    // the list starts no language change. The separator list relies on the same, because
    // ChangeLanguage clears and refills it.
    connect(ComboBoxLanguage, &QComboBox::activated, this, &TFormSettings::ComboBoxLanguageOnChange);
    connect(ComboBoxLanguage, &TComboBoxLanguage::FocusLeft, this, &TFormSettings::StartTimerShortDelay);
    connect(TimerShortDelay, &QTimer::timeout, this, &TFormSettings::TimerShortDelayOnTimer);
    connect(BitBtnOk, &QPushButton::clicked, this, &QDialog::accept);
    connect(BitBtnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void TFormSettings::FormSettingsOnCreate() {
    UnitSettings::ReadIniFile(Files.IniFileSpec);
    // The stored place may lie on a screen that is no longer there, so it is corrected before the
    // move. The size passed in is already final, fixed by CreateControls.
    MakeSureFormIsVisible(width(), height(), SettingsDialog.FormSettingsLeft, SettingsDialog.FormSettingsTop);
    move(SettingsDialog.FormSettingsLeft, SettingsDialog.FormSettingsTop);
    SpinEditMaxHarmonicsGraphCount->setMaximum(MaxMaxHarmonicsGraphCount);
    // English must be at index 0 and German at 1: the list index is converted with language =
    // index + 1 and back with language - 1.
    for (TLanguage language : {English, German})
        ComboBoxLanguage->addItem(NativeLanguageName[language], LanguageGlyph[language]);
    ComboBoxLanguage->setCurrentIndex(Language - 1);
}

void TFormSettings::showEvent(QShowEvent *event) {
    // A spontaneous show event comes from the window system, for instance when a minimized window
    // is restored. Refilling then would throw away the user's unsaved changes.
    if (!event->spontaneous())
        FormSettingsOnShow();
    QDialog::showEvent(event);
}

// Every opening starts from the program state. A spin edit holds a value from the settings file that
// is outside its range to the range, and the staged value is what it shows.
void TFormSettings::FormSettingsOnShow() {
    // Goes first because it rebuilds the separator list whose index is set below. It also takes
    // back a language previewed in an earlier opening that was then cancelled.
    ChangeLanguage(Language);

    const auto &s = Settings;
    auto &n = Staging;
    n.NewCsvSeparatorCharIndex = s.CsvSeparatorCharIndex;
    ComboBoxCsvSeparatorChar->setCurrentIndex(n.NewCsvSeparatorCharIndex);
    n.NewCsvFilesContainHeaderLineFlag = s.CsvFilesContainHeaderLineFlag;
    CheckBoxCsvFilesContainHeaderLineFlag->setChecked(n.NewCsvFilesContainHeaderLineFlag);
    n.NewInvertMouseWheelFlag = s.InvertMouseWheelFlag;
    CheckBoxInvertMouseWheelFlag->setChecked(n.NewInvertMouseWheelFlag);
    // Returns the value after the spin edit has limited it: a width of 0 comes back as 1.
    // Assigning the result does not depend on valueChanged, which stays silent when the number
    // shown is already the right one.
    auto showSpin = [](QSpinBox *spin, int value) {
        spin->setValue(value);
        return spin->value();
    };
    n.NewMaxHarmonicsGraphCount = showSpin(SpinEditMaxHarmonicsGraphCount, s.MaxHarmonicsGraphCount);
    n.NewAxesWidth = showSpin(SpinEditAxesWidth, s.AxesWidth);
    n.NewFunctionWidth = showSpin(SpinEditFunctionWidth, s.FunctionWidth);
    n.NewFourierSeriesWidth = showSpin(SpinEditFourierSeriesWidth, s.FourierSeriesWidth);
    n.NewHarmonicsWidth = showSpin(SpinEditHarmonicsWidth, s.HarmonicsWidth);
    n.NewHighlightedHarmonicWidth = showSpin(SpinEditHighlightedHarmonicWidth, s.HighlightedHarmonicWidth);
    n.NewGridLineDotted = s.GridLineDotted;
    CheckBoxGridLinesDotted->setChecked(n.NewGridLineDotted);
    n.NewGraphFontBold = s.GraphFontBold;
    CheckBoxGraphFontBold->setChecked(n.NewGraphFontBold);
    n.NewAxesColor = s.AxesColor;
    n.NewFunctionColor = s.FunctionColor;
    n.NewFourierSeriesColor = s.FourierSeriesColor;
    n.NewHarmonicsColor = s.HarmonicsColor;
    n.NewHighlightedHarmonicColor = s.HighlightedHarmonicColor;
    n.NewGridLineColor = s.GridLineColor;
    n.NewBackgroundColor = s.BackgroundColor;
    // Reads the staged colours through the member pointers, so all seven must have been copied
    // before this loop.
    for (const TSwatch &swatch : Swatches())
        swatch.Panel->SetColor(n.*swatch.Staged);
    n.NewFrequencyIndex = s.FrequencyIndex;
    n.NewSampleRateIndex = s.SampleRateIndex;
    n.NewSoundFilePlayTime = std::uint16_t(showSpin(SpinEditSoundFilePlayTime, s.SoundFilePlayTime));
    n.NewGraphTextSize = showSpin(SpinEditGraphTextSize, s.GraphTextSize);
    const std::vector<TCurveSetting> &curves = AttachedCurveSettings();
    for (std::size_t i = 0; i < curves.size(); ++i) {
        TAttachedCurveRow &row = AttachedCurveRows[i];
        row.NewWidth = showSpin(row.SpinEditWidth, *curves[i].Width);
        row.NewColor = *curves[i].Color;
        row.PanelColorFrame->SetColor(row.NewColor);
    }

    // Both indices must be staged by now: checking a sample-rate button can fire
    // RadioGroupSampleRateOnClick, which reads the frequency index back from Staging.
    UpdateRadioGroupsSampleRateAndFrequency(n.NewSampleRateIndex, n.NewFrequencyIndex);

    n.NewLanguage = Language;
    ComboBoxLanguage->setCurrentIndex(n.NewLanguage - 1);
    StartTimerShortDelay();
}

// Changes the wording of this dialog and nothing else; the program's Language is not assigned. It
// can therefore preview a choice that Cancel still discards.
void TFormSettings::ChangeLanguage(TLanguage L) {
    setWindowTitle(u' ' + ApplicationTitle[L] + QStringLiteral(" - ") + TextSettings[L]);

    GroupBoxGeneral->setTitle(GroupBoxGeneralCaption[L]);
    SetLabelText(LabelCsvSeparatorChar, LabelCsvSeparatorCharCaption[L]);
    // clear() drops the selection, so the index is put back after refilling. On the first call the
    // list is empty and the index is -1; restoring -1 also undoes the automatic selection of the
    // first item added.
    const int selected = ComboBoxCsvSeparatorChar->currentIndex();
    ComboBoxCsvSeparatorChar->clear();
    for (const TMultilingualString &item : ComboBoxCsvSeparatorCharItems)
        ComboBoxCsvSeparatorChar->addItem(item[L]);
    ComboBoxCsvSeparatorChar->setCurrentIndex(selected);
    CheckBoxCsvFilesContainHeaderLineFlag->setText(CheckBoxSaveCsvHeaderFlagCaption[L]);
    CheckBoxInvertMouseWheelFlag->setText(CheckBoxInvertMouseWheelFlagCaption[L]);
    SetLabelText(LabelMaxHarmonicsGraphCount, LabelMaxHarmonicsGraphCountCaption[L]);
    GroupBoxGraphic->setTitle(GroupBoxGraphicCaption[L]);
    GroupBoxLineWidths->setTitle(GroupBoxLineWidthsCaption[L]);
    SetLabelText(LabelAxesWidth, LabelAxesWidthCaption[L]);
    SetLabelText(LabelFunctionWidth, LabelFunctionWidthCaption[L]);
    SetLabelText(LabelFourierSeriesWidth, LabelFourierSeriesWidthCaption[L]);
    SetLabelText(LabelHarmonicsWidth, LabelHarmonicsWidthCaption[L]);
    SetLabelText(LabelHighlightedHarmonicWidth, LabelHighlightedHarmonicWidthCaption[L]);
    CheckBoxGridLinesDotted->setText(CheckBoxGridLinesDottedCaption[L]);
    CheckBoxGraphFontBold->setText(CheckBoxGraphFontBoldCaption[L]);
    GroupBoxColors->setTitle(GroupBoxColorsCaption[L]);
    SetLabelText(LabelAxesColor, LabelAxesColorCaption[L]);
    SetLabelText(LabelFunctionColor, LabelFunctionColorCaption[L]);
    SetLabelText(LabelFourierSeriesColor, LabelFourierSeriesColorCaption[L]);
    SetLabelText(LabelHarmonicsColor, LabelHarmonicsColorCaption[L]);
    SetLabelText(LabelHighlightedHarmonicColor, LabelHighlightedHarmonicColorCaption[L]);
    SetLabelText(LabelGridLineColor, LabelGridLineColorCaption[L]);
    SetLabelText(LabelBackgroundColor, LabelBackgroundColorCaption[L]);
    const std::vector<TCurveSetting> &curves = AttachedCurveSettings();
    for (std::size_t i = 0; i < curves.size(); ++i) {
        SetLabelText(AttachedCurveRows[i].LabelWidth, (*curves[i].Caption)[L]);
        SetLabelText(AttachedCurveRows[i].LabelColor, (*curves[i].Caption)[L]);
    }
    GroupBoxSound->setTitle(GroupBoxSoundCaption[L]);
    SetLabelText(LabelSoundFilePlayTime, LabelSoundFilePlayTimeCaption[L]);
    RadioGroupFrequency->setTitle(RadioGroupFrequencyCaption[L]);
    RadioGroupSampleRate->setTitle(RadioGroupSampleRateCaption[L]);
    GroupBoxLanguage->setTitle(GroupBoxLanguageCaption[L]);
    BitBtnOk->setText(BitBtnOkCaption[L]);
    BitBtnCancel->setText(BitBtnCancelCaption[L]);
    GroupBoxProjector->setTitle(GroupBoxProjectorCaption[L]);
    SetLabelText(LabelGraphTextSize, LabelGraphTextSizeCaption[L]);
    SetLabelText(LabelFullScreen, LabelFullScreenCaption[L]);

    // What a screen reader says for the controls whose caption stands beside them.
    auto named = [](QWidget *control, const TMultilingualString &group, const TMultilingualString &caption,
                    TLanguage language) {
        // Prefixes the trimmed group title: the width and the colour of the axes share the caption
        // "Axes" and would sound the same without "Line widths: " or "Colors: " before it.
        control->setAccessibleName(group[language].trimmed() + QStringLiteral(": ") + caption[language]);
    };
    ComboBoxCsvSeparatorChar->setAccessibleName(LabelCsvSeparatorCharCaption[L]);
    SpinEditMaxHarmonicsGraphCount->setAccessibleName(LabelMaxHarmonicsGraphCountCaption[L]);
    named(SpinEditAxesWidth, GroupBoxLineWidthsCaption, LabelAxesWidthCaption, L);
    named(SpinEditFunctionWidth, GroupBoxLineWidthsCaption, LabelFunctionWidthCaption, L);
    named(SpinEditFourierSeriesWidth, GroupBoxLineWidthsCaption, LabelFourierSeriesWidthCaption, L);
    named(SpinEditHarmonicsWidth, GroupBoxLineWidthsCaption, LabelHarmonicsWidthCaption, L);
    named(SpinEditHighlightedHarmonicWidth, GroupBoxLineWidthsCaption, LabelHighlightedHarmonicWidthCaption, L);
    named(PanelAxesColorFrame, GroupBoxColorsCaption, LabelAxesColorCaption, L);
    named(PanelFunctionColorFrame, GroupBoxColorsCaption, LabelFunctionColorCaption, L);
    named(PanelFourierSeriesColorFrame, GroupBoxColorsCaption, LabelFourierSeriesColorCaption, L);
    named(PanelHarmonicsColorFrame, GroupBoxColorsCaption, LabelHarmonicsColorCaption, L);
    named(PanelHighlightedHarmonicColorFrame, GroupBoxColorsCaption, LabelHighlightedHarmonicColorCaption, L);
    named(PanelGridLineColorFrame, GroupBoxColorsCaption, LabelGridLineColorCaption, L);
    named(PanelBackgroundColorFrame, GroupBoxColorsCaption, LabelBackgroundColorCaption, L);
    for (std::size_t i = 0; i < curves.size(); ++i) {
        named(AttachedCurveRows[i].SpinEditWidth, GroupBoxLineWidthsCaption, *curves[i].Caption, L);
        named(AttachedCurveRows[i].PanelColorFrame, GroupBoxColorsCaption, *curves[i].Caption, L);
    }
    // The tooltips reuse the accessible names and so have to be set after the names above.
    for (const TSwatch &swatch : Swatches())
        swatch.Panel->setToolTip(swatch.Panel->accessibleName());
    for (const TAttachedCurveRow &row : AttachedCurveRows)
        row.PanelColorFrame->setToolTip(row.PanelColorFrame->accessibleName());
    named(SpinEditGraphTextSize, GroupBoxProjectorCaption, LabelGraphTextSizeCaption, L);
    SpinEditSoundFilePlayTime->setAccessibleName(LabelSoundFilePlayTimeCaption[L]);
    ComboBoxLanguage->setAccessibleName(GroupBoxLanguageCaption[L].trimmed());
}

// Both indices must be from 0 to 3. The sample-rate index selects the row of texts, the frequency
// index the button to check.
void TFormSettings::UpdateRadioGroupFrequency(int SampleRateIndex, int FrequencyIndex) {
    for (int i = 0; i < 4; ++i)
        RadioGroupFrequencyItems->button(i)->setText(QString::fromLatin1(SoundFrequencyStrings[SampleRateIndex][i]));
    RadioGroupFrequencyItems->button(FrequencyIndex)->setChecked(true);
}

void TFormSettings::UpdateRadioGroupsSampleRateAndFrequency(int SampleRateIndex, int FrequencyIndex) {
    RadioGroupSampleRateItems->button(SampleRateIndex)->setChecked(true);
    // Called here directly because checking a sample-rate button that is already checked sends no
    // signal, and the frequency texts would then stay as they were.
    UpdateRadioGroupFrequency(SampleRateIndex, FrequencyIndex);
}

// Gives -1 when no button is checked.
int TFormSettings::ItemIndex(const QButtonGroup *group) { return group->checkedId(); }

void TFormSettings::ComboBoxCsvSeparatorCharOnChange(int index) {
    Staging.NewCsvSeparatorCharIndex = index;
    // With the focus off the list, arrow keys pressed afterwards no longer change the separator.
    CheckBoxGraphFontBold->setFocus();
}

// The frequency keeps its position in the group; with the new sample rate it stands for that row's
// frequency.
void TFormSettings::RadioGroupSampleRateOnClick(int index) {
    Staging.NewSampleRateIndex = index;
    // With frequency index 2 staged, going from sample-rate index 1 to 0 changes the tone from 440
    // Hz to 400 Hz while the index stays 2.
    UpdateRadioGroupFrequency(Staging.NewSampleRateIndex, Staging.NewFrequencyIndex);
}

void TFormSettings::ComboBoxLanguageOnChange(int index) {
    StartTimerShortDelay();
    Staging.NewLanguage = TLanguage(index + 1);
    // Previews the language in this dialog at once; the main window follows when the dialog is
    // accepted.
    ChangeLanguage(Staging.NewLanguage);
    BitBtnOk->setFocus();
}

void TFormSettings::StartTimerShortDelay() {
    // A running timer is not restarted. Choosing a language starts it, and the focus change that
    // follows asks again, yet one redraw results, 100 milliseconds after the first request.
    if (!TimerShortDelay->isActive())
        TimerShortDelay->start();
}

// Some window systems draw the closed list's field themselves once it loses the focus or the dialog
// appears; a moment later the flag and the name are drawn over it again.
void TFormSettings::TimerShortDelayOnTimer() {
    TimerShortDelay->stop();
    // Pending paint events are handled first, so that the repaint below comes after them.
    QCoreApplication::processEvents();
    // A QRect made from two points includes both corners: this covers 100 by 18 pixels, inside the
    // field's border. repaint draws immediately instead of queuing an update.
    ComboBoxLanguage->repaint(QRect(QPoint(2, 2), QPoint(101, 19)));
}

namespace {
// The colour dialog with the swatch's title, starting from its staged colour; a confirmed colour becomes
// the staged one and the swatch's.
void ChooseColor(TColorSwatch *panel, const char *title, TColor &staged) {
    Platform::TColorDialogRequest request;
    request.Title = QString::fromUtf8(title);
    // The staged colour, not the one in force, so a second visit before OK starts from the first
    // choice.
    request.Color = QColorOf(staged);
    for (TColor color : ColorDialogCustomColors)
        request.CustomColors << QColorOf(color);
    if (const std::optional<QColor> chosen = Platform::ExecuteColorDialog(request)) {
        // staged refers to the field in Staging or in an attached row, so this assignment is the
        // staging. Without a chosen colour neither it nor the swatch changes.
        staged = TColorOf(*chosen);
        panel->SetColor(staged);
    }
}
} // namespace

void TFormSettings::PanelColorOnMouseDown(TColorSwatch *sender) {
    for (const TSwatch &swatch : Swatches()) {
        if (swatch.Panel == sender) {
            // The member pointer picks the field of Staging that belongs to this swatch.
            ChooseColor(sender, swatch.Title, Staging.*swatch.Staged);
            return;
        }
    }
    // Reached for swatches outside the designed seven. The title comes from the curve and the
    // staged colour from the row at the same index.
    const std::vector<TCurveSetting> &curves = AttachedCurveSettings();
    for (std::size_t i = 0; i < curves.size(); ++i) {
        if (AttachedCurveRows[i].PanelColorFrame == sender) {
            ChooseColor(sender, curves[i].ColorDialogTitle, AttachedCurveRows[i].NewColor);
            return;
        }
    }
}

void TFormSettings::TakeStagedCurveSettings() {
    // Counterpart of TakeStagedSettings for values kept outside Settings: they are written through
    // the pointers each attached curve supplied. Call it only after the dialog was accepted, since
    // it overwrites the values in force.
    const std::vector<TCurveSetting> &curves = AttachedCurveSettings();
    for (std::size_t i = 0; i < curves.size(); ++i) {
        *curves[i].Color = AttachedCurveRows[i].NewColor;
        *curves[i].Width = AttachedCurveRows[i].NewWidth;
    }
}

// OK, Cancel, Esc and the close button all end here.
void TFormSettings::done(int result) {
    // Handed over before QDialog::done ends the modal run. The callback captures this, so the
    // dialog must still exist when it runs; it does not delete itself on closing and is reused for
    // the next opening.
    Platform::AfterModalWait([this] { FormSettingsOnClose(); });
    QDialog::done(result);
}

void TFormSettings::FormSettingsOnClose() {
    // x() and y() include the window frame, as does move(), so the position comes back unchanged
    // at the next start instead of drifting by the height of the title bar.
    SettingsDialog.FormSettingsLeft = x();
    SettingsDialog.FormSettingsTop = y();
    // Runs after Cancel too: the position is kept even when the staged values are discarded.
    ReportIniFileWriteResult(Files.IniFileSpec, UnitSettings::WriteIniFile(Files.IniFileSpec));
}

TFormSettings *CreateFormSettings(QWidget *parent) {
    // One dialog serves all openings, and parent counts only when it is created. FormSettings is a
    // QPointer and turns null when the parent deletes the dialog, so a later call builds a new
    // one.
    if (!FormSettings)
        FormSettings = new TFormSettings(parent);
    return FormSettings;
}

// ---------------------------------------------------------------------------------------------------

namespace {
// The main window's settings button: the dialog, and on OK the staged values become the settings, the
// graph panel takes the background colour, the windows the language, and the series is computed and
// drawn anew.
void SpeedButtonSettingsOnClick(TFormMain &form) {
    TFormSettings *dialog = CreateFormSettings(&form);
    // exec() shows the dialog, which refills Staging, and returns when it is closed. Leaving here
    // on any other result keeps Settings and the curves as they were.
    if (dialog->exec() != QDialog::Accepted)
        return;

    // Remembered before TakeStagedSettings overwrites them; the comparison below needs the old
    // values.
    const std::uint32_t lastSoundFrequency = Settings.SoundFrequency;
    const std::uint32_t lastSampleRate = Settings.SampleRate;
    TakeStagedSettings();
    dialog->TakeStagedCurveSettings();
    // Has to follow TakeStagedSettings, which brings in the new background colour.
    form.ShowBackgroundColor();

    // The main window's texts are changed while Language still holds the old value; the assignment
    // follows. The dialog already shows the new language from its preview.
    if (Staging.NewLanguage != Language)
        form.ChangeLanguage(Staging.NewLanguage);
    Language = Staging.NewLanguage;

    // The tone is one period of s(x), which the sample grid holds only at zoom step 1; there the
    // recalculation rebuilds it with the new sample rate and frequency. At other zoom steps the grid
    // holds part of a period: the last full-period image stays while the sound parameters stay, and
    // is dropped when they change, so that no tone of the wrong pitch or length can be saved.
    if (View.XZoomFactorIndex != 1 &&
        (Settings.SoundFrequency != lastSoundFrequency || Settings.SampleRate != lastSampleRate))
        MemWavFile.clear();
    // Comes last so that it works with the new settings, curve values and language. It runs after
    // every OK, also when nothing was changed.
    RecalculateAndDrawGraph(TRecalculation::Series);
}
} // namespace

// Until this has run, no command is attached and a click on the settings button does nothing.
void InitializeSettingsModule() { AttachSettingsCommand(SpeedButtonSettingsOnClick); }
