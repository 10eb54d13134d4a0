// The Qt dialogs of the dialog models.
#include "gui/qt_dialog_runner.h"

#include <memory>

#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QVBoxLayout>

#include "app/about_dialog.h"
#include "app/bitmap_options_dialog.h"
#include "app/help.h"
#include "commands/coordinate_dialog.h"
#include "gui/artwork.h"
#include "gui/qt_bitmap_options_dialog.h"
#include "gui/qt_coordinate_dialog.h"
#include "gui/qt_text.h"
#include "gui/tappable_label.h"
#include "resources/resource_ids.h"

namespace {

void FillAboutDialog(QDialog& dialog, CAboutDialog& about, bool highResolution) {
    dialog.setWindowTitle(ToQString(about.Title()));
    auto* layout = new QVBoxLayout(&dialog);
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
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    layout->addWidget(buttons);
}

}  // namespace

int CQtDialogRunner::DoModal(CDialogModel& model) {
    std::unique_ptr<QDialog> shown;
    if (model.TemplateId() == IDD_ABOUT) {
        auto* about = dynamic_cast<CAboutDialog*>(&model);
        if (!about) return 2;
        shown = std::make_unique<QDialog>(m_parent);
        FillAboutDialog(*shown, *about, m_highResolution);
    } else if (model.TemplateId() == IDD_COORDINATE) {
        auto* coordinate = dynamic_cast<CCoordinateDialog*>(&model);
        if (!coordinate) return 2;
        shown = std::make_unique<CQtCoordinateDialog>(*coordinate, m_highResolution, m_parent);
    } else if (model.TemplateId() == IDD_BITMAP_OPTIONS) {
        auto* options = dynamic_cast<CBitmapOptionsDialog*>(&model);
        if (!options) return 2;
        shown = std::make_unique<CQtBitmapOptionsDialog>(*options, m_highResolution, m_parent);
    } else {
        return 2;
    }
    QDialog& dialog = *shown;
    dialog.setObjectName(QStringLiteral("dialog%1").arg(model.TemplateId()));
    auto* keypad = dynamic_cast<CKeypadDialog*>(&model);
    if (keypad) {
        keypad->SetHelpHandler([this](std::string_view topic) {
            if (m_help) m_help->ShowHelp(topic);
        });
    }
    // A model that ends itself (a timer, a tap) closes its dialog.
    model.SetEndHandler([&dialog](int result) { dialog.done(result); });
    model.OnInitDialog();
    int result = model.IsEnded() ? model.Result() : dialog.exec();
    model.SetEndHandler({});
    if (keypad) keypad->SetHelpHandler({});
    if (model.IsEnded()) result = model.Result();
    return result;
}
