// The Qt dialogs of the dialog models.
#include "gui/qt_dialog_runner.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QMouseEvent>
#include <QVBoxLayout>

#include "app/about_dialog.h"
#include "gui/artwork.h"
#include "gui/qt_text.h"
#include "resources/resource_ids.h"

namespace {

// A picture that answers a tap (mouse, touch and pen all arrive as a press).
class CTappablePicture : public QLabel {
public:
    CTappablePicture(const QPixmap& picture, std::function<void()> tapped)
        : m_tapped(std::move(tapped)) {
        setPixmap(picture);
        setAlignment(Qt::AlignCenter);
        setObjectName(QStringLiteral("picture"));
    }

protected:
    void mouseReleaseEvent(QMouseEvent* event) override {
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
            m_tapped();
    }

private:
    std::function<void()> m_tapped;
};

void FillAboutDialog(QDialog& dialog, CAboutDialog& about, bool highResolution) {
    dialog.setWindowTitle(ToQString(about.Title()));
    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(new CTappablePicture(LoadPicture(ArtworkResource("about", highResolution)),
                                           [&about] { about.OnPictureTapped(); }));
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
    QDialog dialog(m_parent);
    dialog.setObjectName(QStringLiteral("dialog%1").arg(model.TemplateId()));
    if (model.TemplateId() == IDD_ABOUT) {
        auto* about = dynamic_cast<CAboutDialog*>(&model);
        if (!about) return 2;
        FillAboutDialog(dialog, *about, m_highResolution);
    } else {
        return 2;
    }
    // A model that ends itself (a timer, a tap) closes its dialog.
    model.SetEndHandler([&dialog](int result) { dialog.done(result); });
    model.OnInitDialog();
    int result = model.IsEnded() ? model.Result() : dialog.exec();
    model.SetEndHandler({});
    if (model.IsEnded()) result = model.Result();
    return result;
}
