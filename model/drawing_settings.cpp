// Defaults of the drawing settings.
#include "model/drawing_settings.h"

#include "model/shared_linetypes.h"

CDrawingSettings::CDrawingSettings() : linetype(&SharedLinetypes().byLayer) {}
