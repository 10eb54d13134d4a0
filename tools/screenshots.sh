#!/bin/sh
# Takes the README's pictures of the window under a virtual X server (Xvfb):
#   tools/screenshots.sh [BUILD_DIR]
# writes docs/images/window_240x320.png and window_480x640.png (the handheld layouts) and
# window_240x320_menu.png (the right soft key's menu open) and window_240x320_line.png (a line
# chain being drawn: the prompt bar, the crosshair and the rubber band), each of the window alone,
# window_desktop.png (the window sized 1100 x 800 on a desktop), dialog_define_text.png (Match
# Properties on a text of the entity gallery opens the Define Text dialog) and
# dialog_bitmap_options.png (Save Drawing As... with the bitmap entry asks the picture's options).
set -e
cd "$(dirname "$0")/.."
build=${1:-build}
drawing=examples/bracket.NorvoDWG

# One picture: $1 the action, $2 the output, $3 the view size (none: the program's own).
#   (none)          the window as it opens
#   menu            the right soft key's menu open
#   line            Line started from the toolbar, two points tapped, moving towards a third
#   desktop         the window as a desktop user sizes it: 1100 x 800, with the menu bar the
#                   wide window adds
#   define_text     Match Properties from the "Drawing" soft key's "Modify" menu, the current
#                   settings as the source ("Enter default value"), then a tap on the gallery's
#                   "Oblique 15 degrees"
#   bitmap_options  Save Drawing As... from the "Menu" soft key; in the file chooser a name and
#                   the bitmap entry
shot() {
    screen=800x900x24
    picture=$drawing
    case "$1" in
        desktop) screen=1280x1024x24 ;;
        define_text) picture=examples/entity_gallery.NorvoDWG ;;
    esac
    xvfb-run -a -s "-screen 0 $screen" sh -c '
        if [ -n "$3" ]; then
            "$0" --size "$3" "$4" &
        else
            "$0" "$4" &
        fi
        program=$!
        # The start screen closes itself after five seconds.
        sleep 7
        window=$(xdotool search --sync --onlyvisible --name "NorvoCAD" | tail -n 1)
        eval "$(xdotool getwindowgeometry --shell "$window")"
        # What the picture holds: the window alone, or the screen where the window lies
        # (menus and dialogs are windows of their own).
        area=window
        case "$1" in
            line)
                # The toolbar lies under the title strip (18), the view (320) and its scroll
                # bar (8); Line is its 7th button.
                xdotool mousemove $((X + 6 * 21 + 10)) $((Y + 18 + 320 + 8 + 10)) click 1
                sleep 1
                xdotool mousemove $((X + 60)) $((Y + 250)) click 1
                sleep 0.5
                xdotool mousemove $((X + 170)) $((Y + 230)) click 1
                sleep 0.5
                xdotool mousemove $((X + 150)) $((Y + 120))
                sleep 1
                ;;
            menu)
                xdotool mousemove $((X + WIDTH - 20)) $((Y + HEIGHT - 8)) click 1
                sleep 2
                area=screen
                ;;
            desktop)
                xdotool windowsize "$window" 1100 800
                sleep 2
                ;;
            define_text)
                xdotool mousemove $((X + 20)) $((Y + HEIGHT - 8)) click 1
                sleep 1
                xdotool mousemove $((X + 50)) $((Y + 224)) click 1
                sleep 1
                xdotool mousemove $((X + 270)) $((Y + 399)) click 1
                sleep 1
                xdotool mousemove $((X + 195)) $((Y + 355)) click 1
                sleep 0.5
                xdotool mousemove $((X + 172)) $((Y + 330)) click 1
                sleep 1.5
                area=screen
                ;;
            bitmap_options)
                xdotool mousemove $((X + WIDTH - 28)) $((Y + HEIGHT - 8)) click 1
                sleep 1
                xdotool mousemove $((X + 110)) $((Y + 245)) click 1
                sleep 1.5
                # The chooser opens at the top left of the screen, no window manager placing it.
                xdotool type --delay 20 "$(mktemp -u)"
                xdotool mousemove 310 388 click 1
                sleep 0.7
                xdotool mousemove 180 433 click 1
                sleep 0.5
                xdotool mousemove 573 358 click 1
                sleep 1.5
                area=screen
                ;;
        esac
        if [ "$area" = window ]; then
            import -window "$window" "$2"
        else
            import -window root -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" "$2"
        fi
        kill "$program"
    ' "$build/norvocad" "$1" "$2" "$3" "$picture"
}

mkdir -p docs/images
shot "" docs/images/window_240x320.png 240x320
shot "" docs/images/window_480x640.png 480x640
shot menu docs/images/window_240x320_menu.png 240x320
shot line docs/images/window_240x320_line.png 240x320
shot desktop docs/images/window_desktop.png
shot define_text docs/images/dialog_define_text.png 240x320
shot bitmap_options docs/images/dialog_bitmap_options.png 240x320
