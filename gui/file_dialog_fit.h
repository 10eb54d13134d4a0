// A file chooser that fits the window it belongs to: Qt's makes itself over 600 pixels wide,
// which on a handheld-sized window sticks out at both sides.
#pragma once

class QFileDialog;
class QWidget;

// Sizes the chooser for parent's window: at a handheld's width it fills the window, without
// the places at the side, listing names only; a wider window keeps Qt's chooser, no larger
// than the window.
void FitFileDialog(QFileDialog& dialog, const QWidget* parent);
