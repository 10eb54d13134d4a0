// The page options dialog's Qt face: every change goes to the model, and the preview draws the
// page through the same painting as the PDF and SVG files.
#include "gui/qt_print_options_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QScrollArea>

#include <algorithm>
#include <iterator>

#include "app/print_options_dialog.h"
#include "gui/qt_text.h"
#include "output/vector_file.h"

namespace {

// Binds the widgets of a page options dialog to a model in both directions. Load copies the model
// into the widgets, and from then on each widget's change signal writes its value back and calls
// UpdatePreview. That asks the model for a page and paints it into a label, or shows the model's
// error text there instead. While Load fills the widgets one after another, m_loading keeps the
// preview still. List entries and enum values are matched by position alone, so kPapers must keep
// one order for filling, reading and loading the list.
constexpr PaperName kPapers[] = {PaperName::a4,     PaperName::a3,    PaperName::a2,
                                 PaperName::a1,     PaperName::a0,    PaperName::letter,
                                 PaperName::legal,  PaperName::tabloid, PaperName::custom};
// The order must match the texts added to m_area in the constructor, since the list's index picks
// the entry here: index 1 is "Extents" and gives PrintArea::extents.
constexpr PrintArea kAreas[] = {PrintArea::limits, PrintArea::extents, PrintArea::view};
// The preview's longer side in pixels of the dialog, twice as many on a high-resolution screen.
constexpr int kPreviewSide = 90;
int PreviewSide(bool highResolution) {
    return highResolution ? 2 * kPreviewSide : kPreviewSide;
}

}  // namespace

// The lists are filled before their signals are connected: Qt selects the first item added to an
// empty list, and with the handlers in place that would overwrite the model's options before Load
// has read them.
CQtPrintOptionsDialog::CQtPrintOptionsDialog(CPrintOptionsDialog& model, bool highResolution,
                                             QWidget* parent)
    : CQtKeypadDialog(model, highResolution, parent), m_model(model) {
    setWindowTitle(QStringLiteral("Page Options"));
    // The fields and the preview scroll, so that the dialog fits a handheld's screen.
    auto* fields = new QWidget;
    auto* grid = new QGridLayout(fields);
    grid->setContentsMargins(0, 0, 0, 0);
    auto* scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The scroll area takes ownership of the widget, and with it of the fields that the grid
    // places on it.
    scroll->setWidget(fields);
    m_preview = new QLabel;
    m_preview->setObjectName(QStringLiteral("preview"));
    m_preview->setAlignment(Qt::AlignCenter);
    // UpdatePreview takes the page's scale from this height, so it must not follow the pixmap or
    // the error text shown.
    m_preview->setFixedHeight(PreviewSide(highResolution));
    m_preview->setWordWrap(true);
    Grid()->addWidget(m_preview, 0, 0);
    Grid()->addWidget(scroll, 1, 0);
    Grid()->setRowStretch(1, 1);
    Grid()->addWidget(MakeButtons(), 2, 0);
    int row = 0;
    m_paper = new QComboBox;
    for (const PaperName paper : kPapers) m_paper->addItem(QString::fromUtf8(PaperText(paper)));
    grid->addWidget(new QLabel(QStringLiteral("Paper:")), row, 0);
    grid->addWidget(m_paper, row++, 1, 1, 2);
    m_paperWidth = Edit(m_model.customWidthText);
    m_paperHeight = Edit(m_model.customHeightText);
    grid->addWidget(new QLabel(QStringLiteral("Size mm:")), row, 0);
    grid->addWidget(m_paperWidth, row, 1);
    grid->addWidget(m_paperHeight, row++, 2);
    m_landscape = new QCheckBox(QStringLiteral("Landscape"));
    grid->addWidget(m_landscape, row++, 0, 1, 3);
    m_area = new QComboBox;
    m_area->addItems({QStringLiteral("Limits"), QStringLiteral("Extents"), QStringLiteral("View")});
    grid->addWidget(new QLabel(QStringLiteral("Area:")), row, 0);
    grid->addWidget(m_area, row++, 1, 1, 2);
    m_scale = new QComboBox;
    for (const CPrintScale& scale : kListedScales) {
        m_scale->addItem(QStringLiteral("%1:%2").arg(scale.paper).arg(scale.drawing));
    }
    // These two follow the listed scales, and the index goes to the model as it is, so "Custom"
    // has to stand at kCustomScaleEntry.
    m_scale->addItems({QStringLiteral("Custom"), QStringLiteral("Fit")});
    m_customScale = Edit(m_model.customScaleText);
    grid->addWidget(new QLabel(QStringLiteral("Scale:")), row, 0);
    grid->addWidget(m_scale, row, 1);
    grid->addWidget(m_customScale, row++, 2);
    m_centred = new QCheckBox(QStringLiteral("Centred"));
    grid->addWidget(m_centred, row++, 0, 1, 3);
    m_margin = Edit(m_model.marginText);
    grid->addWidget(new QLabel(QStringLiteral("Margin mm:")), row, 0);
    grid->addWidget(m_margin, row++, 1, 1, 2);
    m_mono = new QCheckBox(QStringLiteral("Monochrome"));
    grid->addWidget(m_mono, row++, 0, 1, 3);
    m_zeroLineweight = Edit(m_model.zeroLineweightText);
    grid->addWidget(new QLabel(QStringLiteral("Weight 0 mm:")), row, 0);
    grid->addWidget(m_zeroLineweight, row++, 1, 1, 2);
    m_paper->setObjectName(QStringLiteral("paper"));
    m_paperWidth->setMaximumWidth(55);
    m_paperHeight->setMaximumWidth(55);
    m_customScale->setMaximumWidth(55);
    m_landscape->setObjectName(QStringLiteral("landscape"));
    m_scale->setObjectName(QStringLiteral("scale"));
    m_customScale->setObjectName(QStringLiteral("customScale"));
    m_mono->setObjectName(QStringLiteral("monochrome"));
    // By now row is one past the last field; the empty row takes the spare height and keeps the
    // fields together at the top.
    grid->setRowStretch(row, 1);
    // Narrow lists, so that the fields keep to a handheld's width.
    for (QComboBox* list : {m_paper, m_area, m_scale}) {
        list->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        list->setMinimumContentsLength(5);
    }

    connect(m_paper, &QComboBox::currentIndexChanged, [this](int index) {
        // An index of -1 means that nothing is selected and leaves the model's paper as it was.
        // Index 8 is the custom paper, which opens the two size fields below.
        if (index >= 0) m_model.Options().paper = kPapers[index];
        m_paperWidth->setEnabled(m_model.Options().paper == PaperName::custom);
        m_paperHeight->setEnabled(m_model.Options().paper == PaperName::custom);
        UpdatePreview();
    });
    connect(m_area, &QComboBox::currentIndexChanged, [this](int index) {
        if (index >= 0) m_model.Options().area = kAreas[index];
        UpdatePreview();
    });
    connect(m_scale, &QComboBox::currentIndexChanged, [this](int index) {
        m_model.SetScaleEntry(index);
        // Shows the custom scale the model holds after the change of entry. In Load the field has
        // been filled already, so it is left alone.
        if (!m_loading) m_customScale->setText(ToQString(m_model.customScaleText));
        m_customScale->setEnabled(index == kCustomScaleEntry);
        UpdatePreview();
    });
    // The pointer to member lets one handler serve the three boxes; it is captured by value, as
    // the handler outlives this call.
    const auto check = [this](QCheckBox* box, bool CPrintOptions::*field) {
        connect(box, &QCheckBox::toggled, [this, field](bool on) {
            m_model.Options().*field = on;
            UpdatePreview();
        });
    };
    check(m_landscape, &CPrintOptions::landscape);
    check(m_centred, &CPrintOptions::centred);
    check(m_mono, &CPrintOptions::monochrome);
}

// Makes a field tied to one of the model's strings. The handler keeps the reference, so the string
// must live as long as the field. The signal also comes for setText, so texts set by Load are
// written back unchanged.
QLineEdit* CQtPrintOptionsDialog::Edit(std::u16string& text) {
    auto* edit = new QLineEdit;
    connect(edit, &QLineEdit::textChanged, [this, &text](const QString& typed) {
        text = ToU16(typed);
        UpdatePreview();
    });
    return edit;
}

void CQtPrintOptionsDialog::Load() {
    // The setters below emit change signals, whose handlers end in UpdatePreview; the flag makes
    // it return at once, so that no page is drawn from half-filled fields.
    m_loading = true;
    // A copy, because the handlers write to the model's options while the widgets are being set.
    const CPrintOptions options = m_model.Options();
    m_paperWidth->setText(ToQString(m_model.customWidthText));
    m_paperHeight->setText(ToQString(m_model.customHeightText));
    m_customScale->setText(ToQString(m_model.customScaleText));
    m_margin->setText(ToQString(m_model.marginText));
    m_zeroLineweight->setText(ToQString(m_model.zeroLineweightText));
    m_paper->setCurrentIndex(static_cast<int>(
        std::find(std::begin(kPapers), std::end(kPapers), options.paper) - std::begin(kPapers)));
    m_area->setCurrentIndex(static_cast<int>(
        std::find(std::begin(kAreas), std::end(kAreas), options.area) - std::begin(kAreas)));
    m_scale->setCurrentIndex(m_model.ScaleEntry());
    m_landscape->setChecked(options.landscape);
    m_centred->setChecked(options.centred);
    m_mono->setChecked(options.monochrome);
    // Set here as well as in the handlers, because Qt emits no signal when the index stays the
    // same: with A4 in a fresh dialog, index 0 is already current.
    m_paperWidth->setEnabled(options.paper == PaperName::custom);
    m_paperHeight->setEnabled(options.paper == PaperName::custom);
    m_customScale->setEnabled(m_model.ScaleEntry() == kCustomScaleEntry);
    m_loading = false;
    UpdatePreview();
    m_paper->setFocus();
}

void CQtPrintOptionsDialog::UpdatePreview() {
    if (m_loading) return;
    std::string error;
    const std::optional<CVectorPage> page = m_model.PreviewPage(error);
    if (!page) {
        m_preview->setPixmap({});
        m_preview->setText(QString::fromUtf8(error.c_str()));
        return;
    }
    const double ratio = devicePixelRatioF();
    // Counts in device pixels: a label 90 high on a screen with ratio 2 gives 180.
    const double side = m_preview->height() * ratio;
    // The page's longer side fills the preview's height. A page of 210 x 297 mm with 90 pixels
    // gets about 0.303 pixels a millimetre and an image 63 pixels wide.
    const double unitsPerMillimetre = side / std::max(page->width, page->height);
    // At least one pixel each way: a page of 10 x 1000 mm at 90 pixels would be 0.9 wide, cut to
    // 0, and a null image cannot be painted on.
    QImage image(std::max(1, static_cast<int>(page->width * unitsPerMillimetre)),
                 std::max(1, static_cast<int>(page->height * unitsPerMillimetre)),
                 QImage::Format_RGB32);
    image.fill(Qt::darkGray);
    QPainter painter(&image);
    // The preview shows the lines at their widths, and no thinner than a pixel.
    CPrintOptions options = m_model.Options();
    // One pixel's width in millimetres is the least allowed, about 3.3 in the example above. Only
    // the local copy changes, so the model keeps its own lineweight.
    options.zeroLineweight = std::max(options.zeroLineweight, 1 / unitsPerMillimetre);
    PaintDrawingPage(painter, unitsPerMillimetre, m_model.Document(), *page, options);
    // The margins, as a dotted frame.
    painter.setPen(QPen(Qt::gray, 0, Qt::DotLine));
    const double margin = options.margin * unitsPerMillimetre;
    painter.drawRect(QRectF(margin, margin, image.width() - 2 * margin, image.height() - 2 * margin));
    painter.end();
    // With the ratio set, Qt shows the 180 pixels of the example at 90 units, sharp and at the
    // label's size.
    image.setDevicePixelRatio(ratio);
    // The text is cleared before the pixmap is set, since a QLabel holds one or the other and
    // setText would drop the picture.
    m_preview->setText({});
    m_preview->setPixmap(QPixmap::fromImage(image));
}
