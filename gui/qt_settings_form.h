// What the settings dialogs' Qt faces share: their many fields in a form that scrolls on a
// handheld's screen, so that every one stays reachable above the keypad, and a size on a
// desktop's window that shows them all at once with room for longer values.
#pragma once

class QDialog;
class QGridLayout;
class QWidget;

// A form put into grid (all its columns), scrolling when the dialog is too small for it; the
// fields go into the returned layout.
QGridLayout* AddScrolledForm(QGridLayout* grid);
// On a desktop's window the dialog grows to show the whole form above the keypad's rows (at
// most the window's size); on a handheld's it keeps the screen's size the keypad dialog gave it.
void FitDesktopWindow(QDialog& dialog, const QWidget* parent, bool highResolution);
