// Loading the built-in pictures.
#include "gui/artwork.h"

#include <QImage>

#include "platform/surface.h"

// Loads pictures from the program's resources as icons, a pixmap or a surface, under paths that
// ArtworkResource builds. A picture that fails to load comes back as an empty result, not an
// error, so callers must cope with none.
std::vector<QIcon> LoadImageStrip(const QString& resource) {
    const QImage strip(resource);
    std::vector<QIcon> icons;
    const int side = strip.height();
    // A strip that failed to load has height 0; without this return the loop would never advance.
    if (side <= 0) return icons;
    // A remainder narrower than a cell is dropped: a 70 x 16 strip gives four icons.
    for (int x = 0; x + side <= strip.width(); x += side)
        icons.emplace_back(QPixmap::fromImage(strip.copy(x, 0, side, side)));
    return icons;
}

QString ArtworkResource(const char* name, bool highResolution) {
    return QStringLiteral(":/images/") + QLatin1String(name) +
           (highResolution ? QStringLiteral("_hires.png") : QStringLiteral(".png"));
}

QPixmap LoadPicture(const QString& resource) {
    return QPixmap(resource);
}

std::optional<CSurface> LoadBusyPicture() {
    const QImage picture =
        QImage(QStringLiteral(":/images/busy.png")).convertToFormat(QImage::Format_RGB32);
    // Converting a null image gives another null image, so this one check also covers a failed
    // load.
    if (picture.isNull()) return std::nullopt;
    std::optional<CSurface> surface =
        CSurface::Create(picture.width(), picture.height(), PixelFormat::rgb32);
    if (!surface) return std::nullopt;
    // Both are 0xFFRRGGBB per pixel.
    for (int y = 0; y < picture.height(); ++y) {
        const auto* from = reinterpret_cast<const uint32_t*>(picture.constScanLine(y));
        std::copy(from, from + picture.width(), surface->Row32(y));
    }
    return surface;
}
