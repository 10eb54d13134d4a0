// The soft-key menu bars as data: each bar's left and right soft key with their menus.
#pragma once

#include <span>
#include <string_view>
#include <vector>

// A menu entry: a command, or a submenu when it has items (its command is then 0).
struct MenuItem {
    std::u16string_view caption;
    unsigned command;
    std::span<const MenuItem> items;
};

struct SoftKeyBar {
    unsigned id;
    MenuItem left;
    MenuItem right;
};

std::span<const SoftKeyBar> SoftKeyBars();
// The bar of a menu resource number; null when there is none.
const SoftKeyBar* FindSoftKeyBar(unsigned id);

// The menu bar of a window wide enough for one, from the soft-key bar shown: the drawing
// window's "Menu" parted into "File" (with "Open...") and "Help" around "Drawing" and "Snap";
// a command's bars keep their two keys and get "Snap" too, since the switches work while a
// command waits; any other bar is its two keys.
std::vector<MenuItem> DesktopMenuBar(const SoftKeyBar& bar);
