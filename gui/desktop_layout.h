// What makes a window a desktop's rather than a handheld's: its width. From there on the
// window adds a menu bar and a fixed toolbar, and dialogs keep a handheld screen's size instead
// of filling it.
#pragma once

inline constexpr int kDesktopWidth = 640;
