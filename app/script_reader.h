// Scripts of user actions: the reader that turns a script's text into actions, refusing the
// whole script on its first mistake so that nothing of a script it cannot read is run.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

struct CScriptAction {
    enum class Kind {
        newDrawing,  // new
        open,        // open PATH
        save,        // save
        saveAs,      // save-as PATH [drawing | bitmap]
        command,     // command NAME | ID
        tap,         // tap X Y              (drawing units; tap-pixel: pixels)
        move,        // move X Y             (a pointer move without the pen down)
        drag,        // drag X1 Y1 X2 Y2     (pen down, moves, up)
        key,         // key enter | space | escape | left | right | up | down
        button,      // button default | dialog | stop
        type,        // type F [S] [absolute | relative | polar | by-point]
        dialog,      // dialog on-screen | cancel
        bitmap,      // bitmap-options W H [black | white]
        text,        // text-dialog TEXT [style | height | rotation | width | oblique VALUE]...
        answer,      // answer yes | no | ok | cancel | retry
        wheel,       // wheel X Y NOTCHES    (the mouse wheel at a point; away from you: in)
        pan,         // pan DX DY            (the drawing follows a drag of DX, DY pixels)
        pinch,       // pinch X Y SCALE      (fingers spread by SCALE about a point: > 1 zooms in)
        scroll,  // scroll horizontal | vertical line-back | line-forward | page-back | page-forward
        checkEntities,  // check entities N
        checkEntity,    // check entity INDEX TYPE NUMBER...
        checkPrompt,    // check prompt "TEXT"
        checkPixel,     // check pixel PX PY #RRGGBB
        checkModified,  // check modified yes | no
        checkView,      // check view X Y WIDTH HEIGHT   (the view window: origin and size)
        checkSelected,  // check selected N     (entities in the selection set)
        checkBase,      // check base X Y       (the insertion base point)
    };

    Kind kind;
    int line;  // 1 for the first line of the script
    // Points and values: world units, or pixels when inPixels.
    std::vector<double> numbers;
    bool inPixels = false;
    // A path, a command's name, a key, a mode, an answer, a prompt or an entity type.
    std::string word;
    // A dialog answer's fields and the values typed into them, in pairs.
    std::vector<std::pair<std::string, std::string>> fields;
    unsigned commandId = 0;
    uint32_t colour = 0;  // check pixel: 0xRRGGBB
};

struct CScript {
    std::vector<CScriptAction> actions;
};

// The longest script and line the reader takes: a script is a file from anywhere.
inline constexpr size_t kMaxScriptBytes = 16u << 20;
inline constexpr size_t kMaxScriptLineBytes = 4096;

// Reads a script; on the first mistake gives no value and "LINE: what is wrong" in error.
std::optional<CScript> ReadScript(std::string_view text, std::string& error);
