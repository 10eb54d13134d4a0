// The program's pictures, built into it from resources/images: toolbar and prompt bar image
// strips cut into square cells, the About picture and the busy picture as a surface.
#pragma once

#include <optional>
#include <vector>

#include <QIcon>
#include <QPixmap>

class CSurface;

// The cells of a strip of square images as high as the strip, left to right.
std::vector<QIcon> LoadImageStrip(const QString& resource);
// name: "toolbar", "recent_commands", "prompt_bar", "about"; the "_hires" form when asked.
QString ArtworkResource(const char* name, bool highResolution);
QPixmap LoadPicture(const QString& resource);
// The busy picture for the view's paint; none when it cannot be loaded.
std::optional<CSurface> LoadBusyPicture();
