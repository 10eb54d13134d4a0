// Reading scripts: lines of words, quoted texts and numbers, each checked before anything runs.
#include "app/script_reader.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <map>

#include "commands/scrolling.h"
#include "commands/velmar_cad_view.h"
#include "resources/command_table.h"

namespace {

using Kind = CScriptAction::Kind;

// A line's words: quoted texts keep their spaces ("\"" and "\\" inside them); a line whose
// first word begins with "#", or the words after a lone "#", are a comment (so "#FF0000" can
// still be a colour). False, with the reason, for an unclosed quote.
bool SplitWords(std::string_view line, std::vector<std::string>& words, std::string& error) {
    // i stands at the next unread byte, and each branch either moves it forward or ends the scan,
    // so the loop ends for any line. When false is returned, words may already hold the words
    // before the unclosed quote; the caller must drop them.
    size_t i = 0;
    while (i < line.size()) {
        const char c = line[i];
        if (c == ' ' || c == '\t' || c == '\r') {
            ++i;
        } else if (c == '#' && (words.empty() || i + 1 == line.size() || line[i + 1] == ' ' ||
                                line[i + 1] == '\t')) {
            // A comment: the whole line, or "#" standing alone after the words.
            break;
        } else if (c == '"') {
            // A quoted word is kept whatever it holds: "" gives an empty word that still counts as
            // one, and "# 1" is a word and not a comment, because the comment test looks at the
            // first byte and that is the quote.
            std::string word;
            ++i;
            bool closed = false;
            while (i < line.size()) {
                const char d = line[i++];
                if (d == '"') {
                    closed = true;
                    break;
                }
                // A backslash is an escape only before a quote or another backslash and otherwise
                // stands for itself, so "a\b" keeps its backslash and "a\\b" gives the same word.
                // The test of i comes first because the backslash may be the line's last byte.
                if (d == '\\' && i < line.size() && (line[i] == '"' || line[i] == '\\')) {
                    word += line[i++];
                } else {
                    word += d;
                }
            }
            // The caller hands over one line at a time, so a quoted text cannot run on into the
            // next line.
            if (!closed) {
                error = "a quoted text is not closed";
                return false;
            }
            words.push_back(std::move(word));
        } else {
            // An unquoted word runs to the next blank, so a quote inside it is an ordinary
            // character: ab"c d" gives the words ab"c and d". The other way round, a word touching
            // a closing quote starts anew: "a"b gives a and b. The carriage return counts as a
            // blank so that lines ending in CR LF leave none in their last word.
            const size_t end = line.find_first_of(" \t\r", i);
            words.emplace_back(line.substr(i, end == std::string_view::npos ? end : end - i));
            i = end == std::string_view::npos ? line.size() : end;
        }
    }
    return true;
}

// The whole word must be used up, so "12mm" and the empty word fail. from_chars itself accepts
// "inf" and "nan", which is why finiteness is tested last, and it takes no leading plus sign:
// "-3.5" and "1e3" are numbers, "+2" is not.
bool ParseNumber(const std::string& word, double& value) {
    const char* end = word.data() + word.size();
    const auto [stop, failure] = std::from_chars(word.data(), end, value);
    return failure == std::errc() && stop == end && std::isfinite(value);
}

// Pixels and counts: whole numbers that an int holds.
bool ParseWhole(const std::string& word, double& value) {
    // Parsing into an int first refuses "1.5" and numbers outside the int range. The double then
    // holds the value exactly, so the runner's casts back to int lose nothing.
    int whole = 0;
    const char* end = word.data() + word.size();
    const auto [stop, failure] = std::from_chars(word.data(), end, whole);
    if (failure != std::errc() || stop != end) return false;
    value = whole;
    return true;
}

// The stop position must be the seventh character: "#12G456" has the right length but stops at the
// G and fails. A good word gives 0xRRGGBB, so "#FF8000" becomes 0xFF8000.
bool ParseColour(const std::string& word, uint32_t& colour) {
    if (word.size() != 7 || word[0] != '#') return false;
    const auto [stop, failure] = std::from_chars(word.data() + 1, word.data() + 7, colour, 16);
    return failure == std::errc() && stop == word.data() + 7;
}

// The match is exact and case matters, so "Yes" is not "yes".
bool OneOf(const std::string& word, std::initializer_list<std::string_view> choices) {
    for (const std::string_view choice : choices) {
        if (word == choice) return true;
    }
    return false;
}

// What an action's name settles before its arguments are read. Several names may share a kind and
// differ only in pixels, as tap and tap-pixel do.
struct CActionShape {
    Kind kind;
    // The point's numbers are pixels, not drawing units.
    bool pixels;
};

const std::map<std::string_view, CActionShape>& ActionShapes() {
    // Built on the first call and kept until the program ends. The keys are views of string
    // literals, so they stay valid as long as the map. "check" is missing here because ReadScript
    // sends it to ReadCheck before it looks in this map.
    static const std::map<std::string_view, CActionShape> shapes = {
        {"new", {Kind::newDrawing, false}},
        {"open", {Kind::open, false}},
        {"save", {Kind::save, false}},
        {"save-as", {Kind::saveAs, false}},
        {"command", {Kind::command, false}},
        {"tap", {Kind::tap, false}},
        {"tap-pixel", {Kind::tap, true}},
        {"move", {Kind::move, false}},
        {"move-pixel", {Kind::move, true}},
        {"drag", {Kind::drag, false}},
        {"drag-pixel", {Kind::drag, true}},
        {"key", {Kind::key, false}},
        {"button", {Kind::button, false}},
        {"type", {Kind::type, false}},
        {"dialog", {Kind::dialog, false}},
        {"answer", {Kind::answer, false}},
        {"wheel", {Kind::wheel, false}},
        {"wheel-pixel", {Kind::wheel, true}},
        {"pan", {Kind::pan, true}},
        {"pinch", {Kind::pinch, false}},
        {"pinch-pixel", {Kind::pinch, true}},
        {"scroll", {Kind::scroll, false}},
        {"bitmap-options", {Kind::bitmap, true}},
        {"text-dialog", {Kind::text, false}},
    };
    return shapes;
}

// Reads the words after the action's name; false with the reason for anything else.
bool ReadArguments(const std::vector<std::string>& words, CScriptAction& action,
                   std::string& error) {
    // Counts the arguments without the action's name, and word(i) skips the name in the same way:
    // for "tap 3 4" count is 2 and word(0) is "3". words must hold at least the name, or the
    // subtraction would wrap.
    const size_t count = words.size() - 1;
    auto word = [&](size_t i) -> const std::string& { return words[i + 1]; };
    // Has to succeed before word(i) is called, since word does not check its index.
    auto wantWords = [&](size_t least, size_t most, const char* usage) {
        if (count >= least && count <= most) return true;
        error = std::string("expected ") + usage;
        return false;
    };
    // Appends in the order of the calls, and the runner reads numbers by position. A failure may
    // leave some numbers behind, which does no harm because ReadScript then gives up the whole
    // script.
    auto number = [&](size_t i, bool whole) {
        double value = 0;
        if (!(whole ? ParseWhole(word(i), value) : ParseNumber(word(i), value))) {
            error = "'" + word(i) + "' is not " + (whole ? "a whole number" : "a finite number");
            return false;
        }
        action.numbers.push_back(value);
        return true;
    };
    // Stores the word in action.word only when it matches; a second successful call overwrites the
    // first, which the scroll case relies on.
    auto choice = [&](size_t i, std::initializer_list<std::string_view> choices) {
        if (OneOf(word(i), choices)) {
            action.word = word(i);
            return true;
        }
        error = "'" + word(i) + "' is not one of:";
        for (const std::string_view c : choices) error += " " + std::string(c);
        return false;
    };

    switch (action.kind) {
        case Kind::newDrawing:
        case Kind::save:
            return wantWords(0, 0, "nothing after the action");
        case Kind::open:
            if (!wantWords(1, 1, "a file name")) return false;
            // The path is stored as written. Whether the file exists shows only when the runner
            // carries out the action.
            action.word = word(0);
            return true;
        case Kind::saveAs: {
            if (!wantWords(1, 2, "a file name and optionally drawing, dxf or bitmap")) return false;
            action.word = word(0);
            // The entry of the save filter, which lists the kinds in this order.
            static constexpr std::string_view kKinds[] = {"drawing", "dxf", "bitmap"};
            // With one word the kind is "drawing", which is always found below; so the error that
            // reads word(1) is reached only when that word exists.
            const std::string_view kind = count == 2 ? std::string_view(word(1)) : kKinds[0];
            const auto found = std::find(std::begin(kKinds), std::end(kKinds), kind);
            if (found == std::end(kKinds)) {
                error = "'" + word(1) + "' is not drawing, dxf or bitmap";
                return false;
            }
            // Filter entries count from 1: drawing gives 1, dxf 2 and bitmap 3. Reordering kKinds
            // would change the file kind that the runner chooses.
            action.numbers.push_back(static_cast<double>(found - std::begin(kKinds) + 1));
            return true;
        }
        case Kind::command: {
            if (!wantWords(1, 1, "a command name or number")) return false;
            // A name is tried before a number. The number must be above 0 before the cast to
            // unsigned, which would turn a negative one into a large id, and it must also be in
            // the command table, so an unknown command is refused before the script starts.
            const CommandRecord* record = FindCommandByScriptName(word(0));
            double id = 0;
            if (!record && ParseWhole(word(0), id) && id > 0) {
                record = FindCommand(static_cast<unsigned>(id));
            }
            if (!record) {
                error = "unknown command '" + word(0) + "'";
                return false;
            }
            action.commandId = record->id;
            action.word = word(0);
            return true;
        }
        case Kind::tap:
        case Kind::move:
        case Kind::drag: {
            // A drag has two points, stored as x1, y1, x2, y2; the runner picks the second one up
            // at index 2.
            const size_t wanted = action.kind == Kind::drag ? 4 : 2;
            if (!wantWords(wanted, wanted, wanted == 4 ? "two points" : "a point")) return false;
            for (size_t i = 0; i < wanted; ++i) {
                // The -pixel forms take whole numbers, the others any finite number: "tap 1.5 2"
                // is read and "tap-pixel 1.5 2" is refused.
                if (!number(i, action.inPixels)) return false;
            }
            return true;
        }
        case Kind::key:
            return wantWords(1, 1, "a key") &&
                   choice(0, {"enter", "space", "escape", "left", "right", "up", "down"});
        case Kind::button:
            return wantWords(1, 1, "a prompt bar button") &&
                   choice(0, {"default", "dialog", "stop"});
        case Kind::type: {
            if (!wantWords(1, 3, "one or two numbers and optionally a mode")) return false;
            // A last word that is not a number is the mode.
            size_t values = count;
            double probe = 0;
            // The probe only tells a number from a mode. "type 5 polar" has count 2 and leaves one
            // value, while "type 5 10" leaves two and gets the default mode below.
            if (!ParseNumber(word(count - 1), probe)) {
                if (count == 1) {
                    error = "expected a number before the mode";
                    return false;
                }
                if (!choice(count - 1, {"absolute", "relative", "polar", "by-point"})) return false;
                values = count - 1;
            }
            // Three words are allowed only when the last is a mode; "type 1 2 3" passes the word
            // count and is refused here.
            if (values > 2) {
                error = "expected at most two numbers";
                return false;
            }
            for (size_t i = 0; i < values; ++i) {
                if (!number(i, false)) return false;
            }
            // The word is still empty when no mode was written, as only choice fills it in this
            // case.
            if (action.word.empty()) action.word = "absolute";
            return true;
        }
        case Kind::wheel:
        case Kind::pinch: {
            const bool wheel = action.kind == Kind::wheel;
            if (!wantWords(3, 3, wheel ? "a point and the notches" : "a point and the scale"))
                return false;
            // The point follows the action's unit, but the third number may have a fraction in
            // either form: "wheel-pixel 10 20 0.5" is read.
            if (!number(0, action.inPixels) || !number(1, action.inPixels) || !number(2, false))
                return false;
            // The runner zooms by 1 divided by the scale, so 0 must not get through, and a
            // negative scale has no meaning there.
            if (!wheel && !(action.numbers[2] > 0)) {
                error = "the scale must be above 0";
                return false;
            }
            return true;
        }
        case Kind::pan:
            return wantWords(2, 2, "the pixels to pan by") && number(0, true) && number(1, true);
        case Kind::scroll: {
            if (!wantWords(2, 2, "a bar and a step")) return false;
            // The step is read before the bar because both go through action.word: the step is
            // turned into its scroll code in numbers[0], and then the bar's name takes its place
            // in the word.
            if (!choice(1, {"line-back", "line-forward", "page-back", "page-forward"}))
                return false;
            const std::string step = action.word;
            action.numbers.push_back(step == "line-back"      ? kScrollLineBack
                                     : step == "line-forward" ? kScrollLineForward
                                     : step == "page-back"    ? kScrollPageBack
                                                              : kScrollPageForward);
            return choice(0, {"horizontal", "vertical"});
        }
        case Kind::bitmap:
            if (!wantWords(2, 3, "a width, a height and optionally black or white")) return false;
            if (!number(0, true) || !number(1, true)) return false;
            if (count == 2) {
                action.word = "black";
                return true;
            }
            return choice(2, {"black", "white"});
        case Kind::text:
            // The text and its pairs make an odd count: the text alone is 1, the text with "height
            // 5" is 3. An even count means a field without its value.
            if (count == 0 || count % 2 == 0) {
                error = "expected the text and pairs of a field and its value";
                return false;
            }
            action.word = word(0);
            for (size_t i = 1; i < count; i += 2) {
                if (!OneOf(word(i), {"style", "height", "rotation", "width", "oblique"})) {
                    error = "'" + word(i) + "' is not style, height, rotation, width or oblique";
                    return false;
                }
                // The value is kept as text, unread. The runner types it into the dialog, and a
                // value the dialog refuses then becomes a failure of the run, not of the reading.
                action.fields.emplace_back(word(i), word(i + 1));
            }
            return true;
        case Kind::dialog:
            return wantWords(1, 1, "on-screen or cancel") && choice(0, {"on-screen", "cancel"});
        case Kind::answer:
            return wantWords(1, 1, "an answer") &&
                   choice(0, {"yes", "no", "ok", "cancel", "retry"});
        default:
            return false;
    }
}

bool ReadCheck(const std::vector<std::string>& words, CScriptAction& action, std::string& error) {
    // words[0] is "check" and words[1] names the thing checked, so the lambdas below index words
    // directly, where ReadArguments counts from the first argument.
    if (words.size() < 2) {
        error =
            "expected what to check: entities, entity, selected, prompt, pixel, view or modified";
        return false;
    }
    const std::string& what = words[1];
    const size_t count = words.size() - 2;
    // Negative numbers are refused because the runner uses these as counts, as an index cast to
    // size_t and as pixel positions that it tests against the upper bounds only.
    auto whole = [&](size_t i) {
        double value = 0;
        if (!ParseWhole(words[i], value) || value < 0) {
            error = "'" + words[i] + "' is not a whole number of 0 or more";
            return false;
        }
        action.numbers.push_back(value);
        return true;
    };
    // Every word from first on is a finite number.
    auto finiteFrom = [&](size_t first) {
        // Takes however many words are left, even none. A case that needs a fixed number of them
        // must test count first.
        for (size_t i = first; i < words.size(); ++i) {
            double value = 0;
            if (!ParseNumber(words[i], value)) {
                error = "'" + words[i] + "' is not a finite number";
                return false;
            }
            action.numbers.push_back(value);
        }
        return true;
    };
    if (what == "entities" || what == "selected") {
        action.kind = what == "entities" ? Kind::checkEntities : Kind::checkSelected;
        if (count != 1) {
            error = "expected a number of entities";
            return false;
        }
        return whole(2);
    }
    if (what == "entity") {
        action.kind = Kind::checkEntity;
        // The values are optional: "check entity 0 line" tests the type alone. The index goes into
        // numbers[0] and the values follow from numbers[1], the layout that the runner's check
        // expects.
        if (count < 2) {
            error = "expected an entity's number, its type and its values";
            return false;
        }
        if (!whole(2)) return false;
        action.word = words[3];
        if (!OneOf(action.word, {"line", "arc", "circle", "ellipse", "text"})) {
            error = "'" + action.word + "' is not line, arc, circle, ellipse or text";
            return false;
        }
        return finiteFrom(4);
    }
    if (what == "prompt") {
        action.kind = Kind::checkPrompt;
        if (count != 1) {
            error = "expected the prompt in quotes";
            return false;
        }
        action.word = words[2];
        return true;
    }
    if (what == "pixel") {
        action.kind = Kind::checkPixel;
        if (count != 3) {
            error = "expected a pixel and a colour #RRGGBB";
            return false;
        }
        if (!whole(2) || !whole(3)) return false;
        // The colour word reaches this point because SplitWords takes "#" for a comment only at
        // the start of a line or standing alone.
        if (!ParseColour(words[4], action.colour)) {
            error = "'" + words[4] + "' is not a colour #RRGGBB";
            return false;
        }
        return true;
    }
    if (what == "view") {
        action.kind = Kind::checkView;
        if (count != 4) {
            error = "expected the view window's origin and size";
            return false;
        }
        return finiteFrom(2);
    }
    if (what == "base") {
        action.kind = Kind::checkBase;
        if (count != 2) {
            error = "expected the insertion base point";
            return false;
        }
        return finiteFrom(2);
    }
    if (what == "modified") {
        action.kind = Kind::checkModified;
        if (count != 1 || !OneOf(words[2], {"yes", "no"})) {
            error = "expected yes or no";
            return false;
        }
        action.word = words[2];
        return true;
    }
    error = "cannot check '" + what + "'";
    return false;
}

}  // namespace

std::optional<CScript> ReadScript(std::string_view text, std::string& error) {
    if (text.size() > kMaxScriptBytes) {
        error = "1: the script is longer than 16 MiB";
        return std::nullopt;
    }
    CScript script;
    int lineNumber = 0;
    while (!text.empty()) {
        ++lineNumber;
        // Without a newline, substr takes the rest of the text and remove_prefix empties it, which
        // ends the loop. A newline at the end of the text therefore adds no empty last line.
        const size_t newline = text.find('\n');
        const std::string_view line = text.substr(0, newline);
        text.remove_prefix(newline == std::string_view::npos ? text.size() : newline + 1);
        // Puts the line number in front of the reason and gives the empty result, so that each
        // mistake below leaves the function in one statement.
        const auto fail = [&](const std::string& why) {
            error = std::to_string(lineNumber) + ": " + why;
            return std::nullopt;
        };
        if (line.size() > kMaxScriptLineBytes) return fail("the line is longer than 4096 bytes");
        if (line.find('\0') != std::string_view::npos) return fail("the line holds a NUL byte");
        std::vector<std::string> words;
        std::string why;
        if (!SplitWords(line, words, why)) return fail(why);
        // Blank lines and comments make no action, but they have been counted, so line numbers
        // agree with what an editor shows.
        if (words.empty()) continue;

        // The values stand in the order of the struct's fields; a field added to CScriptAction has
        // to be fitted in here. The kind is a placeholder that both branches below replace.
        CScriptAction action{Kind::newDrawing, lineNumber, {}, false, {}, {}, 0, 0};
        if (words[0] == "check") {
            if (!ReadCheck(words, action, why)) return fail(why);
        } else {
            const auto shape = ActionShapes().find(words[0]);
            if (shape == ActionShapes().end()) return fail("unknown action '" + words[0] + "'");
            action.kind = shape->second.kind;
            action.inPixels = shape->second.pixels;
            if (!ReadArguments(words, action, why)) return fail(words[0] + ": " + why);
        }
        script.actions.push_back(std::move(action));
    }
    return script;
}
