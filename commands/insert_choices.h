// What the Insert command's block dialog keeps from one use to the next while the program
// runs: the application holds it, so that every view of every drawing shares it.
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
