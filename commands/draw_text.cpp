// The Text command: a text typed in the Define Text dialog placed line by line, one text
// entity per line that is not empty, and placed again at further start points until "<no
// more>" asks for the next text.
#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "commands/define_text_dialog.h"
#include "commands/drawing_dialogues.h"
#include "commands/point_request.h"
#include "commands/rubber_band.h"
#include "commands/velmar_cad_view.h"
#include "model/angles.h"
#include "model/geometry.h"
#include "model/journal_records.h"
#include "model/text_entity.h"
#include "model/text_style.h"
#include "model/undo_journal.h"
#include "model/vector_font.h"
#include "model/velmar_cad_doc.h"
#include "resources/command_ids.h"
#include "resources/string_ids.h"

namespace {

// A text as the dialog gave it, ready to place: its lines with their trailing blanks cut,
// and whether the dialog fixed the height and the rotation.
struct CTextToPlace {
    CTextValues values;
    std::vector<std::u16string> lines;
    bool heightGiven = false;
    bool rotationGiven = false;
};

std::vector<std::u16string> SplitLines(const std::u16string& text) {
    std::vector<std::u16string> lines;
    size_t from = 0;
    for (;;) {
        const size_t feed = text.find(u'\n', from);
        std::u16string line = text.substr(from, feed == std::u16string::npos ? feed : feed - from);
        const size_t kept = line.find_last_not_of(u" \t");
        line.erase(kept == std::u16string::npos ? 0 : kept + 1);
        lines.push_back(std::move(line));
        if (feed == std::u16string::npos) return lines;
        from = feed + 1;
    }
}

// The chosen style becomes the current one, recorded so that undo gives the settings back.
void MakeStyleCurrent(CVelmarCADDoc& document, CTextStyle* style) {
    CDrawingSettings& settings = document.Settings();
    if (style == nullptr || style == settings.textStyle) return;
    document.Journal().RecordChange(CSettingsChanged(settings));
    settings.textStyle = style;
    document.SetDrawingModified(true);
}

// The Define Text dialog until OK or Cancel; nothing on Cancel, and nothing when the drawing
// has no text style to write the text in.
std::optional<CTextToPlace> AskForText(CVelmarCADView& view, const CTextValues& initial) {
    CVelmarCADDoc& document = view.Document();
    CDefineTextDialog dialog(document.TextStyles(), initial);
    if (view.Host().dialogs.DoModal(dialog) != static_cast<int>(ID_OK)) return std::nullopt;
    CTextToPlace text{dialog.Values(), SplitLines(dialog.Values().text), dialog.HeightEdited(),
                      dialog.RotationEdited()};
    MakeStyleCurrent(document, text.values.style);
    CTextStyle* style = document.Settings().textStyle;
    if (style == nullptr) return std::nullopt;
    text.values.style = style;
    // Loads the font, which may bring the line spacing of its file.
    if (CVectorFont* font = style->GetFont()) font->LoadGlyphStrokes(u" ");
    return text;
}

// The first line of the text at a point, with a height and rotation: what the previews show.
PreviewEntities FirstLineAt(const CVelmarCADView& view, const CTextToPlace& text,
                            const CDrawPoint& point, double height, double rotation) {
    const CTextValues& values = text.values;
    return MakePreview(std::make_unique<CTextEntity>(point, height, rotation, values.widthFactor,
                                                     values.obliqueAngle, text.lines.front(),
                                                     view.Document().Settings()));
}

// The height from the start point to a point given; none when the request gave none.
std::optional<double> RequestHeight(CVelmarCADView& view, const CTextToPlace& text,
                                    const CDrawPoint& start, double height) {
    const bool none = height == 0.0;
    const CPointPrompt prompt{none ? IDS_TEXT_HEIGHT : IDS_TEXT_HEIGHT_DEFAULT,
                              IDS_TEXT_HEIGHT_LONG, DistanceValue | (none ? NoDefault : 0u)};
    const CDrawPoint defaultPoint(start.x, start.y + height);
    // A point on the start would give a text of no height, which draws nothing and cannot be
    // scaled: it is refused and asked again.
    const CPointAnswer answer = RequestPointAwayFromBase(
        view, start, defaultPoint, prompt, [&](const CDrawPoint& pointer) {
            return FirstLineAt(view, text, start, Distance(start, pointer), text.values.rotation);
        });
    if (!answer) return std::nullopt;
    return Distance(start, *answer);
}

// The rotation from the start point towards a point given; none when the request gave none.
std::optional<double> RequestRotation(CVelmarCADView& view, const CTextToPlace& text,
                                      const CDrawPoint& start) {
    const CPointPrompt prompt{IDS_TEXT_ANGLE, IDS_TEXT_ANGLE_LONG, AngleValue};
    const CPointAnswer answer =
        RequestWithPreview(view, start, {start.x + 1.0, start.y}, prompt, PreviewRule::always,
                           [&](const CDrawPoint& pointer) {
                               return FirstLineAt(view, text, start, text.values.height,
                                                  AngleOf(start, pointer));
                           });
    if (!answer) return std::nullopt;
    return AngleOf(start, *answer);
}

// One entity per line that is not empty, each line one line spacing of the style further in
// the direction rotation - pi/2; empty lines advance too. Returns where the next line would
// start.
CDrawPoint PlaceLines(CVelmarCADView& view, const CTextToPlace& text, CDrawPoint start) {
    const CTextValues& values = text.values;
    const double down = values.rotation - kHalfPi;
    const CDrawPoint step =
        values.height * values.style->GetLineSpacing() * CDrawPoint(std::cos(down), std::sin(down));
    for (const std::u16string& line : text.lines) {
        if (!line.empty()) {
            AddNewEntity(view, std::make_unique<CTextEntity>(
                                   start, values.height, values.rotation, values.widthFactor,
                                   values.obliqueAngle, line, view.Document().Settings()));
        }
        start.Translate(step);
    }
    return start;
}

enum class AfterText { nextText, end };

// Places the text at each start point given: the first placement asks the height and the
// rotation the dialog left open. "<no more>" asks for the next text.
AfterText PlaceText(CVelmarCADView& view, CTextToPlace& text, CDrawPoint& start, bool& created) {
    for (bool first = true;; first = false) {
        const CPointPrompt prompt{IDS_TEXT_START, IDS_TEXT_START_LONG,
                                  NoBase | (first ? NoDefault : 0u)};
        const CPointAnswer answer = RequestWithPreview(
            view, start, start, prompt, PreviewRule::always, [&](const CDrawPoint& pointer) {
                return FirstLineAt(view, text, pointer, text.values.height, text.values.rotation);
            });
        if (answer.result == PointResult::DefaultChosen) return AfterText::nextText;
        if (answer.result != PointResult::PointGiven) return AfterText::end;
        start = *answer;
        if (first && !text.heightGiven) {
            const std::optional<double> height = RequestHeight(view, text, start, text.values.height);
            if (!height) return AfterText::end;
            text.values.height = *height;
        }
        if (first && !text.rotationGiven) {
            const std::optional<double> rotation = RequestRotation(view, text, start);
            if (!rotation) return AfterText::end;
            text.values.rotation = *rotation;
        }
        start = PlaceLines(view, text, start);
        created = true;
    }
}

}  // namespace

void DrawTexts(CVelmarCADView& view) {
    CTextValues initial = CTextValues::ForNewText(view.Document().Settings());
    CDrawPoint start{0, 0};
    bool created = false;
    for (;;) {
        std::optional<CTextToPlace> text = AskForText(view, initial);
        if (!text) break;
        if (PlaceText(view, *text, start, created) == AfterText::end) break;
        // The next text starts from the values of the current style and the height used last.
        initial = CTextValues::ForNewText(view.Document().Settings());
        initial.height = text->values.height;
    }
    if (created) view.InvalidateView();
}
