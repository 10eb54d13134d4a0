// What the Insert command's block dialog keeps from one use to the next while the program
// runs (one of the commands' options the application holds, options_panels.h).
#pragma once

#include <string>

struct CInsertChoices {
    // "Scale factor" ticked, with its X and Y; "Rotation angle:" ticked, with its degrees.
    bool scaleGiven = false;
    double scaleX = 1.0;
    double scaleY = 1.0;
    bool rotationGiven = false;
    double rotationDegrees = 0.0;
    // The name chosen last, without folder and extension.
    std::u16string lastName;
};
