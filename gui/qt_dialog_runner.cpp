// The Qt dialogs of the dialog models.
#include "gui/qt_dialog_runner.h"

#include <memory>

#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QVBoxLayout>

#include "app/about_dialog.h"
#include "app/bitmap_options_dialog.h"
#include "app/command_palette.h"
#include "app/print_options_dialog.h"
#include "app/recovery_dialog.h"
#include "app/help.h"
#include "commands/chamfer_options_dialog.h"
#include "app/symbol_dialog.h"
#include "commands/coordinate_dialog.h"
#include "commands/define_text_dialog.h"
#include "commands/donut_options_dialog.h"
#include "commands/layer_dialog.h"
#include "commands/line_style_dialog.h"
#include "commands/select_block_dialog.h"
#include "commands/drawing_settings_dialog.h"
#include "commands/text_style_dialog.h"
#include "gui/artwork.h"
#include "gui/qt_bitmap_options_dialog.h"
#include "gui/qt_chamfer_options_dialog.h"
#include "gui/qt_command_palette.h"
#include "gui/qt_print_options_dialog.h"
#include "gui/qt_recovery_dialog.h"
#include "gui/qt_coordinate_dialog.h"
#include "gui/qt_define_text_dialog.h"
#include "gui/qt_donut_options_dialog.h"
#include "gui/qt_layer_dialog.h"
#include "gui/qt_line_style_dialog.h"
#include "gui/qt_select_block_dialog.h"
#include "gui/qt_symbol_dialog.h"
#include "gui/qt_drawing_settings_dialog.h"
#include "gui/qt_text_style_dialog.h"
#include "gui/qt_text.h"
#include "gui/tappable_label.h"
#include "resources/resource_ids.h"

namespace {

// Chooses the Qt face for a dialog model and runs it modally. DoModal asks FaceFor for the window,
// connects the model's end and help handlers to it, initialises the model and enters the dialog's
// event loop unless the model has already ended. The handlers refer to objects of this call, so
// they are removed before it returns. The model belongs to the caller and outlives the window,
// which lets the faces hold plain references to it.
void FillAboutDialog(QDialog& dialog, CAboutDialog& about, bool highResolution) {
    dialog.setWindowTitle(ToQString(about.Title()));
    auto* layout = new QVBoxLayout(&dialog);
    // The label keeps a reference to the model, so the dialog must not outlive it.
    auto* picture = new CTappableLabel([&about] { about.OnPictureTapped(); });
    picture->setPixmap(LoadPicture(ArtworkResource("about", highResolution)));
    picture->setAlignment(Qt::AlignCenter);
    picture->setObjectName(QStringLiteral("picture"));
    layout->addWidget(picture);
    auto* version = new QLabel(ToQString(about.VersionText()));
    version->setObjectName(QStringLiteral("version"));
    version->setAlignment(Qt::AlignCenter);
    layout->addWidget(version);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok);
    // OK closes the window without telling the model, so exec() returns QDialog::Accepted, which
    // is 1, and DoModal passes that on if the model has not ended itself.
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    layout->addWidget(buttons);
}

// The face of a keypad dialog's model, or none when the model is not of its kind.
template <class Model, class Face>
std::unique_ptr<QDialog> KeypadFace(CDialogModel& model, bool highResolution, QWidget* parent) {
    // The template number only selects which types to try; the cast confirms that the model really
    // is of that class. A mismatch gives null, which DoModal handles like an unknown template.
    auto* typed = dynamic_cast<Model*>(&model);
    if (!typed) return nullptr;
    return std::make_unique<Face>(*typed, highResolution, parent);
}

}  // namespace

// The caller owns the returned window although it also has m_parent as its Qt parent: deleting a
// child first removes it from its parent, so it is not deleted twice. A new template needs a case
// here, or its dialog is cancelled without being shown.
std::unique_ptr<QDialog> CQtDialogRunner::FaceFor(CDialogModel& model) {
    switch (model.TemplateId()) {
        case IDD_ABOUT: {
            auto* about = dynamic_cast<CAboutDialog*>(&model);
            if (!about) return nullptr;
            auto dialog = std::make_unique<QDialog>(m_parent);
            FillAboutDialog(*dialog, *about, m_highResolution);
            return dialog;
        }
        case IDD_COORDINATE:
            return KeypadFace<CCoordinateDialog, CQtCoordinateDialog>(model, m_highResolution,
                                                                      m_parent);
        case IDD_DEFINE_TEXT:
            return KeypadFace<CDefineTextDialog, CQtDefineTextDialog>(model, m_highResolution,
                                                                      m_parent);
        case IDD_LINE_STYLE:
            return KeypadFace<CLineStyleDialog, CQtLineStyleDialog>(model, m_highResolution,
                                                                    m_parent);
        case IDD_LAYERS:
            return KeypadFace<CLayerDialog, CQtLayerDialog>(model, m_highResolution, m_parent);
        case IDD_SELECT_BLOCK:
            return KeypadFace<CSelectBlockDialog, CQtSelectBlockDialog>(model, m_highResolution,
                                                                        m_parent);
        case IDD_BITMAP_OPTIONS:
            return KeypadFace<CBitmapOptionsDialog, CQtBitmapOptionsDialog>(model, m_highResolution,
                                                                            m_parent);
        case IDD_CHAMFER_OPTIONS:
            return KeypadFace<CChamferOptionsDialog, CQtChamferOptionsDialog>(
                model, m_highResolution, m_parent);
        case IDD_COMMAND_PALETTE: {
            // The palette's model is cast by hand, and its face is a full-window grid, not a
            // keypad dialog.
            auto* palette = dynamic_cast<CVelmarCommandPaletteDialog*>(&model);
            if (!palette) return nullptr;
            return std::make_unique<CQtCommandPaletteDialog>(*palette, m_highResolution, m_parent);
        }
        case IDD_DONUT_OPTIONS:
            return KeypadFace<CDonutOptionsDialog, CQtDonutOptionsDialog>(model, m_highResolution,
                                                                           m_parent);
        case IDD_PRINT_OPTIONS:
            return KeypadFace<CPrintOptionsDialog, CQtPrintOptionsDialog>(model, m_highResolution,
                                                                          m_parent);
        case IDD_SYMBOL:
            return KeypadFace<CSymbolDialog, CQtSymbolDialog>(model, m_highResolution, m_parent);
        case IDD_DRAWING_SETTINGS:
            return KeypadFace<CDrawingSettingsDialog, CQtDrawingSettingsDialog>(
                model, m_highResolution, m_parent);
        case IDD_TEXT_STYLES:
            return KeypadFace<CTextStyleDialog, CQtTextStyleDialog>(model, m_highResolution,
                                                                    m_parent);
        case IDD_RECOVERY: {
            auto* recovery = dynamic_cast<CRecoveryDialog*>(&model);
            if (!recovery) return nullptr;
            return std::make_unique<CQtRecoveryDialog>(*recovery, m_parent);
        }
        default:
            return nullptr;
    }
}

int CQtDialogRunner::DoModal(CDialogModel& model) {
    // A template without a face here is cancelled.
    const std::unique_ptr<QDialog> shown = FaceFor(model);
    // The return comes before OnInitDialog, so a model without a face is neither initialised nor
    // given handlers.
    if (!shown) return 2;
    QDialog& dialog = *shown;
    dialog.setObjectName(QStringLiteral("dialog%1").arg(model.TemplateId()));
    // Only keypad models offer a help handler; for the others the pointer is null and both help
    // steps are skipped.
    auto* keypad = dynamic_cast<CKeypadDialog*>(&model);
    if (keypad) {
        keypad->SetHelpHandler([this](std::string_view topic) {
            // Without a help object the request is dropped and the dialog simply stays open.
            if (m_help) m_help->ShowHelp(topic);
        });
    }
    // A model that ends itself (a timer, a tap) closes its dialog.
    model.SetEndHandler([&dialog](int result) { dialog.done(result); });
    model.OnInitDialog();
    // A model may end during OnInitDialog. The loop must not start then: exec() would show the
    // window again after the model's only call to done() had passed.
    int result = model.IsEnded() ? model.Result() : dialog.exec();
    // The handler holds a reference to the local dialog, which is destroyed on return; left in
    // place, a later end of the model would call into a dead window.
    model.SetEndHandler({});
    if (keypad) keypad->SetHelpHandler({});
    // The model's own result takes precedence over the window's. If the model ended with 5, 5 is
    // returned whatever closed the window; if it never ended, exec()'s value stands.
    if (model.IsEnded()) result = model.Result();
    return result;
}
