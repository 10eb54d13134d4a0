#!/bin/sh
# Takes the README's pictures of the window under a virtual X server (Xvfb):
#   tools/screenshots.sh [BUILD_DIR]
# writes into docs/images/ the handheld layouts window_240x320.png and window_480x640.png,
# window_240x320_menu.png (the right soft key's menu open), window_240x320_line.png (a line chain
# being drawn: the prompt bar, the crosshair and the rubber band) and window_240x320_message.png
# (the "Save changes" box over the window); on a desktop, the window sized 1100 x 800:
# window_desktop.png (the menu bar, the fixed toolbar and the switches in the title strip, the
# drawing fitted by Zoom Extents), window_desktop_line.png (Line waiting with the right button's
# menu open) and desktop_toolbar.png (its fixed toolbar, Line running and object snap on, at twice
# the size); dialog_define_text.png (Match Properties on a text of the entity gallery opens the
# Define Text dialog, 240 x 320) and dialog_bitmap_options.png (Save Drawing As... with the
# bitmap entry asks the picture's options, on the desktop); dialog_line_style.png and
# dialog_line_style_desktop.png (Line Type/Width/Color... from the "Drawing" menu, a colour tapped); window_dxf.png (the DXF
# example examples/dxf/floor_plan.dxf, as another CAD program writes it, opened on the desktop
# once the one message of what was left out is closed).
set -e
cd "$(dirname "$0")/.."
build=${1:-build}
drawing=examples/bracket.NorvoDWG
# The wide and filled entities' example is drawn by its script, as a user would run it.
made=$(mktemp -d)
trap 'rm -rf "$made"' EXIT
cp examples/*.script examples/*.NorvoDWG "$made"
program="$(cd "$build" && pwd)/norvocad"
(cd "$made" && "$program" --script wide_part.script)

# One picture: $1 the action, $2 the output, $3 the view size (none: the program's own).
#   (none)          the window as it opens
#   menu            the right soft key's menu open
#   line            Line started from the toolbar, two points tapped, moving towards a third
#   message         the grid switched on with F7, then Ctrl+Q: "Save changes to ...?"
#   desktop         the window as a desktop user sizes it, 1100 x 800, with the menu bar and the
#                   fixed toolbar the wide window adds; object snap on (F3) and the drawing fitted
#                   by a double click of the middle button (Zoom Extents)
#   desktop_line    the same window: object snap on, Line from the "Drawing" menu, a point tapped,
#                   the right button's menu opened further on
#   define_text     Match Properties from the "Drawing" soft key's "Modify" menu, the current
#                   settings as the source ("Enter default value"), then a tap on the gallery's
#                   "Oblique 15 degrees"
#   bitmap_options  the desktop window: Save Drawing As... from the File menu; in the file chooser
#                   a name and the bitmap entry
#   dxf             the desktop window opening the DXF example: its message closed with Enter
# The positions below are those of this build's layout: the toolbar under the title strip (18),
# the view (320) and its scroll bar (8) at 240 x 320; the menus at the top of the desktop window,
# where no window manager moves it from the screen's corner.
shot() {
    screen=800x900x24
    picture=$drawing
    case "$1" in
        desktop | desktop_line | bitmap_options | line_style_desktop) screen=1280x1024x24 ;;
        wide_part) screen=1280x1024x24 picture=$made/wide_part.NorvoDWG ;;
        define_text) picture=examples/entity_gallery.NorvoDWG ;;
        dxf) screen=1280x1024x24 picture=examples/dxf/floor_plan.dxf ;;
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
        case "$1" in
            dxf)
                # What was left out of the file is said once, in a box before the window.
                xdotool key Return
                sleep 2
                window=$(xdotool search --sync --onlyvisible --name "NorvoCAD" | tail -n 1)
                ;;
        esac
        case "$1" in
            desktop | desktop_line | bitmap_options | line_style_desktop | wide_part | dxf)
                xdotool windowsize "$window" 1100 800
                sleep 2
                ;;
        esac
        eval "$(xdotool getwindowgeometry --shell "$window")"
        # The keys go to the window that has the focus.
        xdotool windowfocus --sync "$window"
        # What the picture holds: the window alone, or the screen where the window lies
        # (menus and dialogs are windows of their own).
        area=window
        case "$1" in
            line)
                # Line is the toolbar'"'"'s 7th button.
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
            message)
                xdotool key F7
                sleep 0.5
                xdotool key ctrl+q
                sleep 1.5
                area=screen
                ;;
            wide_part)
                xdotool mousemove $((X + 400)) $((Y + 400)) click 2 click 2
                sleep 1
                xdotool mousemove $((X + 1000)) $((Y + 300))
                sleep 1
                ;;
            desktop)
                xdotool key F3
                xdotool mousemove $((X + 400)) $((Y + 400)) click 2 click 2
                sleep 1
                xdotool mousemove $((X + 700)) $((Y + 350))
                sleep 1
                ;;
            desktop_line)
                xdotool key F3
                # Drawing, Draw, Line.
                xdotool mousemove $((X + 100)) $((Y + 12)) click 1
                sleep 0.7
                xdotool mousemove $((X + 110)) $((Y + 77))
                sleep 0.5
                xdotool mousemove $((X + 395)) $((Y + 77)) click 1
                sleep 1
                xdotool mousemove $((X + 300)) $((Y + 400)) click 1
                sleep 0.5
                xdotool mousemove $((X + 500)) $((Y + 300))
                sleep 0.5
                xdotool click 3
                sleep 1
                area=screen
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
            line_style | line_style_desktop)
                # The "Drawing" soft key (on the desktop the menu bar with "Drawing"), its sixth
                # entry Line Type/Width/Color..., then a colour of the grid tapped.
                if [ "$1" = line_style ]; then
                    xdotool mousemove $((X + 20)) $((Y + HEIGHT - 8)) click 1
                else
                    xdotool mousemove $((X + 80)) $((Y + 10)) click 1
                fi
                sleep 1
                xdotool key Down Down Down Down Down Down Return
                sleep 1.5
                # The dialog lies centred over the window (filling it on the handheld).
                scale=1
                [ "$1" = line_style ] || scale=2
                xdotool mousemove $((X + WIDTH / 2 - 108 * scale + 31 * scale)) \
                    $((Y + 92 * scale + 15 * scale + 75 * scale)) click 1
                sleep 1
                area=screen
                ;;
            bitmap_options)
                # File, Save Drawing As...
                xdotool mousemove $((X + 20)) $((Y + 10)) click 1
                sleep 0.7
                xdotool mousemove $((X + 80)) $((Y + 140)) click 1
                sleep 1.5
                # The chooser opens over the window: a name, the third file type, Save.
                xdotool type --delay 20 "$(mktemp -u)"
                xdotool mousemove $((X + 530)) $((Y + 542)) click 1
                sleep 0.7
                xdotool key Down Down Return
                sleep 0.5
                xdotool mousemove $((X + 800)) $((Y + 512)) click 1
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
shot message docs/images/window_240x320_message.png 240x320
shot desktop docs/images/window_desktop.png
shot desktop_line docs/images/window_desktop_line.png
# The fixed toolbar under the menu bar, at twice its size.
convert docs/images/window_desktop_line.png -crop 1100x40+0+29 +repage -scale 200% \
    docs/images/desktop_toolbar.png
shot define_text docs/images/dialog_define_text.png 240x320
shot bitmap_options docs/images/dialog_bitmap_options.png
shot line_style docs/images/dialog_line_style.png 240x320
shot line_style_desktop docs/images/dialog_line_style_desktop.png
shot wide_part docs/images/window_desktop_wide_part.png
shot dxf docs/images/window_dxf.png
