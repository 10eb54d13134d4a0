// The script runner: the application with scripted hosts, fed one script action each time its
// message loop has nothing left to deliver, so that actions reach a command waiting for input
// exactly as a user's would.
#include "app/script_runner.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <deque>
#include <functional>
#include <optional>
#include <ostream>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "app/autosave.h"
#include "app/bitmap_options_dialog.h"
#include "app/command_palette.h"
#include "app/print_options_dialog.h"
#include "app/recovery_dialog.h"
#include "app/symbol_dialog.h"
#include "commands/undo_limits.h"
#include "model/undo_journal.h"
#include "app/main_frame_face.h"
#include "app/script_check_values.h"
#include "app/script_reader.h"
#include "app/velmar_cad_app.h"
#include "commands/chamfer_options_dialog.h"
#include "commands/coordinate_dialog.h"
#include "commands/define_text_dialog.h"
#include "commands/donut_options_dialog.h"
#include "commands/drawing_settings_dialog.h"
#include "commands/text_style_dialog.h"
#include "commands/gestures.h"
#include "commands/layer_dialog.h"
#include "commands/line_style_dialog.h"
#include "commands/polyline_options.h"
#include "commands/rectangle_options_panel.h"
#include "commands/select_block_dialog.h"
#include "commands/symbol_chooser.h"
#include "commands/scrolling.h"
#include "commands/velmar_cad_view.h"
#include "model/arc_entity.h"
#include "model/arc_segment.h"
#include "model/block_definition.h"
#include "model/circle_entity.h"
#include "model/element_codes.h"
#include "model/insert_entity.h"
#include "model/line_entity.h"
#include "model/line_segment.h"
#include "model/linetype.h"
#include "model/polyline_entity.h"
#include "model/solid_entity.h"
#include "model/text_entity.h"
#include "model/text_style.h"
#include "model/trace_entity.h"
#include "model/velmar_cad_doc.h"
#include "platform/console_prompts.h"
#include "platform/exceptions.h"
#include "files/symbol_library.h"
#include "platform/files.h"
#include "platform/platform_messages.h"
#include "platform/profile_store.h"
#include "platform/scripted_host.h"
#include "platform/surface.h"
#include "platform/surface_types.h"
#include "platform/utf16.h"
#include "render/render_context.h"
#include "resources/command_ids.h"
#include "resources/command_table.h"
#include "resources/resource_ids.h"

namespace fs = std::filesystem;

namespace {

// A drag moves the pen in this many steps from its first point to its last.
constexpr int kDragSteps = 8;

// Step i of kDragSteps from a to b; in 64 bits, since the span of two far pixels times the
// step overflows an int. The result lies between a and b, so it fits again.
int32_t Between(int32_t a, int32_t b, int step) {
    // From 0 to 100, step 1 gives 12 (the division drops the fraction) and step 4 gives 50. Step 8
    // gives b exactly, so a drag's last move lands on its end point.
    const int64_t span = int64_t{b} - a;
    return static_cast<int32_t>(a + span * step / kDragSteps);
}

// A script's file name as the chooser answers it: from the folder where the program runs. An
// empty name stays empty, for the application to refuse as a user's would be.
fs::path ChosenPath(const std::string& name) {
    return name.empty() ? fs::path() : fs::absolute(name);
}

// The view's window: a surface of the script's size, painted when the loop is idle.
class CScriptWindow : public IPaintWindow {
public:
    // The window owns the surface for the whole run. GetWindowSurface hands out a pointer to it,
    // which is why releasing it has nothing to do.
    explicit CScriptWindow(CSurface surface) : m_surface(std::move(surface)) {}
    CSurface* GetWindowSurface() override { return &m_surface; }
    void ReleaseWindowSurface() override {}
    CDeviceRect GetClientRect() const override {
        return {0, 0, m_surface.Width(), m_surface.Height()};
    }
    ColorRef GetStoredBackground() const override { return m_background; }
    void StoreBackground(ColorRef colour) override { m_background = colour; }
    // Only sets a flag. The painting is done by CScriptRunner::Step when the loop is idle, so
    // several requests between two actions lead to one OnDraw.
    void Invalidate() override { m_invalid = true; }

    CSurface& Surface() { return m_surface; }
    // Takes the repaint that was asked for.
    bool TakeInvalid() { return std::exchange(m_invalid, false); }

private:
    CSurface m_surface;
    ColorRef m_background = 0;
    bool m_invalid = true;
};

// The frame's face without a window: only the view's attachment matters.
class CScriptFace : public IMainFrameFace {
public:
    explicit CScriptFace(CScriptWindow& window) : m_window(window) {}
    void ShowMenuBar(const SoftKeyBar&, bool) override {}
    void ShowPromptBar(bool) override {}
    void SetPromptText(const std::u16string&) override {}
    void ToolbarChanged() override {}
    void MenuChecksChanged() override {}
    void SetWaitCursor(bool) override {}
    // Stands in for opening a window: the view is attached, told its client size, and marked for
    // painting at the next idle step. From here on View() is not null, which is what the runner
    // tests before it sends input or maps world points.
    void ShowView(CVelmarCADView& view) override {
        m_view = &view;
        view.AttachWindow(&m_window);
        const CDeviceRect client = m_window.GetClientRect();
        view.OnSize(0, client.right, client.bottom);
        m_window.Invalidate();
    }
    // The document list takes the view's place, so the view is let go. Code that calls View() must
    // therefore expect null at any action, not just at the start.
    void ShowDocumentList(CDocumentList&) override { Detach(); }
    void SetTitle(const std::u16string&) override {}
    void CloseWindow() override { Detach(); }

    CVelmarCADView* View() const { return m_view; }

private:
    // The view is told to drop the window before the face forgets the view, so that it keeps no
    // pointer to it. A second call finds m_view null and does nothing.
    void Detach() {
        if (m_view) m_view->AttachWindow(nullptr);
        m_view = nullptr;
    }

    CScriptWindow& m_window;
    CVelmarCADView* m_view = nullptr;
};

// What went wrong, with the script line it belongs to.
struct CFailure {
    // Stays 0 when something fails before the first action has begun, since no script line can be
    // blamed then.
    int line = 0;
    std::string what;
};

// Message boxes answered by the script's "answer" lines. A box the script did not answer is
// a failure; it takes the answer that changes least (Cancel, else No, else OK), so that an
// unanswered "Save changes?" never saves.
class CScriptPrompts : public IUserPrompts {
public:
    // The callback is the runner's Fail. It records the failure and returns, so MessageBox still
    // has to give its caller an answer afterwards.
    explicit CScriptPrompts(std::function<void(const std::string&)> unanswered)
        : m_unanswered(std::move(unanswered)) {}
    void Answer(MessageAnswer answer) { m_answers.push_back(answer); }
    // Answers go out in the order they were queued, to whichever box asks next. An "answer" line
    // must therefore stand before the action that raises the box, and two boxes in one command
    // need two such lines in the order the boxes appear.
    MessageAnswer MessageBox(const std::u16string& text, MessageIcon,
                             MessageButtons buttons) override {
        if (!m_answers.empty()) {
            const MessageAnswer answer = m_answers.front();
            m_answers.pop_front();
            return answer;
        }
        m_unanswered("a message box was not answered: \"" + ToUtf8(text) + "\"");
        switch (buttons) {
            case MessageButtons::okCancel:
            case MessageButtons::yesNoCancel:
            case MessageButtons::retryCancel:
                return MessageAnswer::cancel;
            case MessageButtons::yesNo:
                return MessageAnswer::no;
            case MessageButtons::ok:
                break;
        }
        return MessageAnswer::ok;
    }
    // Run reads this after the loop has ended: an answer left over means that an expected box
    // never appeared.
    size_t PendingAnswers() const { return m_answers.size(); }

private:
    std::deque<MessageAnswer> m_answers;
    std::function<void(const std::string&)> m_unanswered;
};

// Dialogs: the start screen closes at once; every other dialog takes the script's next
// answer, and one without an answer is cancelled and a failure.
class CScriptDialogs : public IDialogRunner {
public:
    using Handler = std::function<int(CDialogModel&)>;
    explicit CScriptDialogs(std::function<void(const std::string&)> unanswered)
        : m_unanswered(std::move(unanswered)) {}
    void Answer(Handler handler) { m_answers.push_back(std::move(handler)); }
    // Initialisation comes first because a dialog may end itself there. In that case its own
    // result is returned and no queued answer is spent on it.
    int DoModal(CDialogModel& dialog) override {
        dialog.OnInitDialog();
        if (dialog.IsEnded()) return dialog.Result();
        // This dialog is ended without touching the queue, so a script need not answer it, and an
        // answer meant for a later dialog is not lost to it.
        if (dialog.TemplateId() == IDD_ABOUT) {
            dialog.EndDialog(ID_OK);
            return ID_OK;
        }
        if (m_answers.empty()) {
            m_unanswered("a dialog was not answered");
            return ID_CANCEL;
        }
        // The handler is taken off the queue before it runs. If it makes the program open another
        // dialog, that one gets the following answer and not this one a second time.
        const Handler handler = std::move(m_answers.front());
        m_answers.pop_front();
        const int result = handler(dialog);
        // A dialog ended by its handler speaks for itself. The handler's own value counts only
        // when the dialog is still open, which is how AnswerDialog closes any dialog and how a
        // failed answer becomes a cancel.
        return dialog.IsEnded() ? dialog.Result() : result;
    }
    size_t PendingAnswers() const { return m_answers.size(); }

private:
    std::deque<Handler> m_answers;
    std::function<void(const std::string&)> m_unanswered;
};

// The "answer" row admits just yes, no, ok, cancel and retry, so the final return is reached for
// "ok" alone.
MessageAnswer AnswerOf(const std::string& word) {
    if (word == "yes") return MessageAnswer::yes;
    if (word == "no") return MessageAnswer::no;
    if (word == "cancel") return MessageAnswer::cancel;
    if (word == "retry") return MessageAnswer::retry;
    return MessageAnswer::ok;
}

}  // namespace

// The symbol library as a script answers it: each "block-dialog symbol FILE" queues its file,
// which the next "..." (or the dialog of a drawing without blocks, at once) takes.
class CScriptSymbols : public ISymbolChooser {
public:
    void Queue(std::u16string path) { m_paths.push_back(std::move(path)); }
    bool HasQueued() const { return !m_paths.empty(); }
    // Without a file queued the application's symbol dialog shows, for a symbol-dialog answer.
    void SetLibrary(ISymbolChooser* library) { m_library = library; }
    std::optional<std::u16string> ChooseSymbolFile() override {
        // With neither a queued file nor a library set, the choice is empty, which a caller sees
        // as no file chosen.
        if (m_paths.empty()) return m_library ? m_library->ChooseSymbolFile() : std::nullopt;
        std::u16string next = std::move(m_paths.front());
        m_paths.pop_front();
        return next;
    }

private:
    std::deque<std::u16string> m_paths;
    ISymbolChooser* m_library = nullptr;
};

// Runs a script: the rows' steps, on the application it holds.
class CScriptRunner {
public:
    // surface: the view's window, of the script's size.
    CScriptRunner(CScript script, CSurface surface, IVectorOutput* vectors)
        : m_script(std::move(script)),
          m_window(std::move(surface)),
          m_face(m_window),
          m_prompts([this](const std::string& what) { Fail(what); }),
          m_dialogs([this](const std::string& what) { Fail(what); }),
          m_profile(fs::path()),
          m_app(CAppHost{m_prompts,
                         m_loop,
                         m_timers,
                         m_dialogs,
                         m_files,
                         m_launcher,
                         m_profile,
                         IsHighResolutionHeight(m_window.Surface().Height()),
                         {},
                         fs::current_path(),
                         nullptr,
                         static_cast<uint32_t>(m_window.Surface().Width()),
                         static_cast<uint32_t>(m_window.Surface().Height()),
                         vectors,
                         nullptr,
                         // The starter catalogue beside the program, copied beside the script
                         // on first use.
                         ProgramFolder() / "Symbols",
                         fs::current_path() / "Symbols",
                         &m_symbols}) {
        // The application received m_symbols in its host while it was being built. The library
        // that m_symbols falls back on belongs to the application, so it can be connected only now
        // that m_app exists.
        m_symbols.SetLibrary(&m_app.SymbolLibrary());
    }

    // The loop's callbacks are set before InitInstance, so that whatever start-up posts or shows
    // finds them in place. After that the loop drives everything: it delivers what is queued and
    // calls Step when it has nothing left, until PumpMessage gives false.
    std::optional<CFailure> Run() {
        m_loop.SetFeeder([this] { return Step(); });
        m_loop.SetCommandReceiver([this](unsigned id) { Route(id); });
        ConnectView(m_loop);
        m_app.InitInstance({}, m_face);
        while (m_loop.PumpMessage()) {
        }
        // Leftover answers are reported only when nothing failed before, since a script that
        // stopped early naturally leaves some unused. The failure carries the line of the last
        // action run, because m_current still points at it.
        if (!m_failure && m_prompts.PendingAnswers() != 0) {
            Fail("an answer was given that no message box took");
        }
        if (!m_failure && m_dialogs.PendingAnswers() != 0) {
            Fail("a dialog answer was given that no dialog took");
        }
        return m_failure;
    }

private:
    // The view's pointer input: the loop hands pointer messages to the view's stylus handlers.
    void ConnectView(CScriptedMessageLoop& loop);

    // Keeps the first failure and ignores later ones, which are often only its consequences. It
    // throws nothing and returns to its caller, so code that must not go on after a failure has to
    // return by itself; the quit message ends the loop.
    void Fail(const std::string& what) {
        if (m_failure) return;
        m_failure = CFailure{m_current ? m_current->line : 0, what};
        m_loop.PostQuit();
    }

    // The loop has nothing to deliver: paint what changed, then run the next action. False
    // when the script is done or has failed.
    bool Step() {
        // A failure may have come from a message delivered since the last action, such as a
        // refused command or an unanswered box, so it is looked for before anything else is run.
        if (m_failure) return false;
        // The view is tested first: without one TakeInvalid is not called, and the request to
        // repaint waits until a view is shown.
        if (m_face.View() && m_window.TakeInvalid()) m_face.View()->OnDraw();
        if (m_next == m_script.actions.size()) return false;
        // The index moves on before the action runs, and m_current then gives Fail its line. The
        // pointer stays valid because the list of actions is not changed during a run.
        m_current = &m_script.actions[m_next++];
        (this->*m_current->row->run)(*m_current);
        return !m_failure;
    }

    // first is the index of the x in the action's numbers and the y follows it, so a drag asks for
    // its two points with 0 and 2.
    CDevicePoint Pixel(const CScriptAction& action, size_t first) const {
        const double x = action.numbers[first];
        const double y = action.numbers[first + 1];
        // Without a view (the document list shows) world numbers are taken as pixels, held
        // within the bound the view's mapping keeps.
        if (action.inPixels || !m_face.View()) return {SaturatedPixel(x), SaturatedPixel(y)};
        // World points are mapped with the view as it stands when the action runs. The same "tap
        // 10 10" reaches another pixel after a zoom or a pan, while "tap-pixel" does not move.
        return m_face.View()->WorldToPixel({x, y});
    }

    // Only queues the message. The view receives it after the current action has returned, so a
    // step that posts several points computes them all from the same state of the view.
    void Pointer(PointerAction action, CDevicePoint at) { m_loop.PostPointer({action, at}); }

    // A command of the script's own: the next one the loop delivers, since actions run only
    // when its queue is empty.
    void PostOwnCommand(unsigned id, std::string name) {
        // Remembered so that Route can tell the script's command from one the application posts by
        // itself. One slot is enough because the next action waits until this command has been
        // delivered.
        m_ownCommand = id;
        m_ownCommandName = std::move(name);
        m_loop.PostCommand(id);
    }
    // A disabled command is refused as the window refuses it; one the script gave is a failure.
    void Route(unsigned id) {
        // An empty optional equals no id, so commands from elsewhere are not taken for the
        // script's own.
        const bool own = m_ownCommand == id;
        // Cleared on delivery, so that a later command with the same id from another source is not
        // blamed on this script line.
        if (own) m_ownCommand.reset();
        // Whether the command is enabled is asked at delivery, when the state it depends on is
        // current. Only the script's own command is tested here; others go straight to the frame.
        if (own && !m_app.Frame().IsCommandEnabled(id)) {
            Fail(m_ownCommandName + " is not available now");
            return;
        }
        m_app.Frame().RouteCommand(id);
    }

public:
    // The steps the rows of ScriptRows name, one for each action and check.
    void New(const CScriptAction&) { PostOwnCommand(ID_FILE_NEW, "new"); }
    // The chooser's answer is queued before the command is posted, because the command asks for a
    // file while it is being handled, when the script can no longer step in.
    void Open(const CScriptAction& action) {
        m_files.Answer(CFileChoice{ChosenPath(action.word), 1});
        PostOwnCommand(ID_FILE_OPEN, "open");
    }
    void Save(const CScriptAction&) { PostOwnCommand(ID_FILE_SAVE, "save"); }
    void SaveAs(const CScriptAction& action) {
        // numbers[0] is the entry of the save filter, counted from 1 by SaveAsArguments: "save-as
        // plan.pdf pdf" arrives here as 5.
        m_files.Answer(CFileChoice{ChosenPath(action.word), static_cast<int>(action.numbers[0])});
        PostOwnCommand(ID_FILE_SAVE_AS, "save-as");
    }
    // The next file chooser's answer, for a Save As that the palette or a menu starts.
    void AnswerFileChoice(const CScriptAction& action) {
        // Posts no command. The answer waits in the chooser until some later action makes the
        // program ask for a file.
        m_files.Answer(CFileChoice{ChosenPath(action.word), static_cast<int>(action.numbers[0])});
    }
    void Command(const CScriptAction& action) {
        // Looked up again for the name, so that a command written as a number is still named by
        // its script name when it is refused.
        const CommandRecord* record = FindCommand(action.commandId);
        PostOwnCommand(action.commandId, record ? std::string(record->scriptName) : action.word);
    }
    void Tap(const CScriptAction& action) {
        // Both messages are mapped before either is delivered, so the pen goes up at the very
        // pixel where it came down, even if the press changes the view.
        Pointer(PointerAction::down, Pixel(action, 0));
        Pointer(PointerAction::up, Pixel(action, 0));
    }
    void Move(const CScriptAction& action) { Pointer(PointerAction::move, Pixel(action, 0)); }
    void Drag(const CScriptAction& action) {
        // Both ends are mapped before anything is posted. "drag-pixel 0 0 80 40" gives a press at
        // (0, 0), moves to (10, 5), (20, 10) and so on up to (80, 40), and the release at (80,
        // 40).
        const CDevicePoint from = Pixel(action, 0);
        const CDevicePoint to = Pixel(action, 2);
        Pointer(PointerAction::down, from);
        for (int i = 1; i <= kDragSteps; ++i) {
            Pointer(PointerAction::move, {Between(from.x, to.x, i), Between(from.y, to.y, i)});
        }
        Pointer(PointerAction::up, to);
    }
    // The pen down at the first point, moved in one step to each next one, up at the last.
    void Stroke(const CScriptAction& action) {
        // StrokePoints has made sure of an even count of four or more, so this is the index of the
        // last x. With three points there are six numbers and last is 4: down at 0, moves at 2 and
        // 4, up at 4.
        const size_t last = action.numbers.size() - 2;
        Pointer(PointerAction::down, Pixel(action, 0));
        for (size_t i = 2; i <= last; i += 2) Pointer(PointerAction::move, Pixel(action, i));
        Pointer(PointerAction::up, Pixel(action, last));
    }
    void CheckBlock(const CScriptAction& action) {
        const CBlockDefinition* block = m_app.Document().FindBlock(FromUtf8(action.word));
        if (!block) return Fail("check failed: there is no block " + action.word);
        // Takes the block's own count, so the expected number is of what the definition holds, not
        // of how many references the drawing has.
        const int count = block->CountLive();
        if (count != static_cast<int>(action.numbers[0])) {
            Fail("check failed: block " + action.word + " holds " + std::to_string(count) +
                 " entities, expected " + Number(action.numbers[0]));
        }
    }
    void Key(const CScriptAction& action);
    void Button(const CScriptAction& action) {
        // The row admits just default, dialog and stop, so the last branch is "stop". The word
        // goes into the name so that a refusal reads "button dialog is not available now".
        PostOwnCommand(action.word == "default"  ? ID_PROMPT_DEFAULT
                       : action.word == "dialog" ? ID_PROMPT_DIALOG
                                                 : ID_PROMPT_STOP,
                       "button " + action.word);
    }
    void AnswerCoordinateDialog(const CScriptAction& action);
    void AnswerBitmapOptions(const CScriptAction& action);
    void AnswerPrintOptions(const CScriptAction& action);
    void AnswerDefineText(const CScriptAction& action);
    void AnswerLineStyle(const CScriptAction& action);
    void AnswerChamferOptions(const CScriptAction& action);
    void AnswerDonutOptions(const CScriptAction& action);
    void AnswerSettingsDialog(const CScriptAction& action);
    void AnswerStyleDialog(const CScriptAction& action);
    void AnswerRectangleOptions(const CScriptAction& action);
    void AnswerPalette(const CScriptAction& action);
    void AnswerPolylineOptions(const CScriptAction& action);
    void AnswerClosePolyline(const CScriptAction& action);
    // Answers the next coordinate dialog through its polyline options panel: act sets the
    // panel's fields or presses its button; then the dialog must have ended.
    void AnswerPolylinePanel(const std::string& what,
                             std::function<void(CCoordinateDialog&, CPolylineOptionsPanel&)> act);
    void AnswerLayerDialog(const CScriptAction& action);
    void CheckLayer(const CScriptAction& action);
    void CheckCurrentLayer(const CScriptAction& action);
    void AnswerSelectBlock(const CScriptAction& action);
    void AnswerDialog(const CScriptAction& action) {
        // The handler touches nothing in the dialog and tests no template, so this answer fits any
        // dialog; DoModal passes its value on because the dialog is still open.
        const int result = action.word == "on-screen" ? ID_ON_SCREEN : ID_CANCEL;
        m_dialogs.Answer([result](CDialogModel&) { return result; });
    }
    // Like a dialog's answer, this is only put in a queue: the box that takes it belongs to an
    // action further down the script.
    void AnswerMessage(const CScriptAction& action) { m_prompts.Answer(AnswerOf(action.word)); }
    void Wheel(const CScriptAction& action) {
        // The pixel is worked out inside the gesture, after Gesture has made sure that there is a
        // view, so world coordinates are mapped by that view. numbers[2] is the count of notches
        // and may have a fraction.
        Gesture(
            [&](CVelmarCADView& view) { WheelZoom(view, Pixel(action, 0), action.numbers[2]); });
    }
    void Pan(const CScriptAction& action) {
        // Both distances were read as whole ints, so the casts lose nothing. They are pixels
        // whatever the scale of the view, which is why this action has no "-pixel" form.
        Gesture([&](CVelmarCADView& view) {
            PanByPixels(view, static_cast<int>(action.numbers[0]),
                        static_cast<int>(action.numbers[1]));
        });
    }
    void Pinch(const CScriptAction& action) {
        // Fingers spread apart show less of the drawing.
        Gesture([&](CVelmarCADView& view) {
            // A scale of 2 is passed on as 0.5. PointAndScale has already refused 0 and negative
            // scales, so the division is defined.
            ZoomAboutPixel(view, Pixel(action, 0), 1 / action.numbers[2]);
        });
    }
    void ScrollBar(const CScriptAction& action) {
        // Posted to the loop like pointer input, so it reaches the view through the receiver that
        // ConnectView sets and not within this step. numbers[0] is the step's code and the word
        // names the bar.
        m_loop.PostScroll(
            action.word == "horizontal" ? ScrollBarKind::horizontal : ScrollBarKind::vertical,
            static_cast<int>(action.numbers[0]));
    }

    // Checks run at once, on the state between two pumps.
    void CheckEntities(const CScriptAction& action) {
        // The count is compared with a double. CountCheckArguments lets through only whole numbers
        // from 0, which a double holds exactly, so no tolerance is needed.
        const size_t count = LiveEntities().size();
        if (count != action.numbers[0]) {
            Fail("check failed: " + std::to_string(count) + " entities, expected " +
                 Number(action.numbers[0]));
        }
    }
    void CheckSelected(const CScriptAction& action) {
        // Counts the nodes of the selection list as they are, without the test for erased entities
        // that LiveEntities makes.
        size_t count = 0;
        for (const CEntityNode* node = m_app.Document().Selection().Head(); node; node = node->next)
            ++count;
        if (count != action.numbers[0]) {
            Fail("check failed: " + std::to_string(count) + " selected, expected " +
                 Number(action.numbers[0]));
        }
    }
    void CheckEntity(const CScriptAction& action);
    void CheckSegment(const CScriptAction& action);
    // Fails unless values begin with the action's numbers from firstExpected on; what names
    // the entity or segment.
    void ExpectStartsAs(const std::string& what, const CScriptAction& action,
                        std::span<const double> values, size_t firstExpected);
    void CheckReference(const CScriptAction& action);
    void CheckTable(const CScriptAction& action);
    void CheckPrompt(const CScriptAction& action) {
        // The text must match to the last character, in UTF-8. The failure shows the prompt found,
        // which can be copied into the script when the change was intended.
        const std::string prompt = ToUtf8(m_app.Frame().PromptText());
        if (prompt != action.word) Fail("check failed: the prompt is \"" + prompt + "\"");
    }
    void CheckPixel(const CScriptAction& action);
    void CheckView(const CScriptAction& action) {
        const CDrawingSettings& settings = m_app.Document().Settings();
        // The row takes exactly four numbers, so although StartsAs accepts a shorter list, here
        // all four values are compared.
        const std::vector<double> values = {settings.viewOrigin.x, settings.viewOrigin.y,
                                            settings.viewSize.width, settings.viewSize.height};
        if (!StartsAs(values, action.numbers)) Fail("check failed: the view is" + Numbers(values));
    }
    void CheckBase(const CScriptAction& action) {
        const CDrawPoint& base = m_app.Document().Settings().basePoint;
        // As in CheckView, the row demands both coordinates, so the prefix comparison covers the
        // whole point.
        const std::vector<double> values = {base.x, base.y};
        if (!StartsAs(values, action.numbers)) {
            Fail("check failed: the insertion base point is" + Numbers(values));
        }
    }
    void CheckProperties(const CScriptAction& action);
    void CheckLinetype(const CScriptAction& action) {
        if (!m_app.Document().Linetypes().Lookup(FromUtf8(action.word))) {
            Fail("check failed: the drawing has no linetype " + action.word);
        }
    }
    void CheckFile(const CScriptAction& action) {
        const bool exists = IsPlainFile(ChosenPath(action.word));
        // The reader put the expected "yes" or "no" into the second half of the only pair, since
        // word holds the file's name. The message states what was found, so it reads correctly for
        // either expectation.
        if (exists != (action.fields.front().second == "yes"))
            Fail("check failed: " + action.word + (exists ? " exists" : " does not exist"));
    }
    void CheckSameFile(const CScriptAction& action) {
        // A file that cannot be read, first or second, ends in the handler below and fails the
        // check with the cause, so two unreadable files never count as the same.
        try {
            const std::vector<uint8_t> first = ReadFileBytes(ChosenPath(action.word));
            const std::vector<uint8_t> second =
                ReadFileBytes(ChosenPath(action.fields.front().second));
            if (first == second) return;
            // The four-iterator form stops at the end of the shorter file: "abc" against "abcd"
            // gives 3. Bytes are counted from 0.
            const auto differ = std::mismatch(first.begin(), first.end(), second.begin(),
                                              second.end());
            Fail("check failed: " + action.word + " and " + action.fields.front().second +
                 " differ from byte " + std::to_string(differ.first - first.begin()));
        } catch (const CFileException& e) {
            Fail("check failed: " + FileFailureCause(e, CFileFailure::Operation::open));
        }
    }
    void AnswerSymbolDialog(const CScriptAction& action);
    void CheckSwitch(const CScriptAction& action) {
        const CDrawingSettings& settings = m_app.Document().Settings();
        const std::string& name = action.fields.front().first;
        // The reader admits just these four names, so the last branch stands for
        // "intersection-snap". The name travels in fields because word holds the expected "on" or
        // "off".
        const bool on = name == "grid"        ? settings.gridOn
                        : name == "snap"      ? settings.snapOn
                        : name == "object-snap" ? settings.objectSnapOn
                                              : settings.intersectionSnapOn;
        if (on != (action.word == "on"))
            Fail("check failed: " + name + " is " + (on ? "on" : "off"));
    }
    void CheckSettings(const CScriptAction& action) {
        const CDrawingSettings& s = m_app.Document().Settings();
        // The order is the script's: lower left, upper right, grid step, snap step, then the three
        // switches as numbers. The row takes one to nine values, so "check settings 0 0 100 50"
        // tests the limits alone.
        const std::vector<double> values = {
            s.limitsLowerLeft.x, s.limitsLowerLeft.y, s.limitsUpperRight.x, s.limitsUpperRight.y,
            s.gridStep,          s.snapStep,          double(s.gridOn),     double(s.snapOn),
            double(s.objectSnapOn)};
        if (!StartsAs(values, action.numbers)) {
            Fail("check failed: the settings are" + Numbers(values));
        }
    }
    void CheckBackground(const CScriptAction& action) {
        const CVelmarCADView* view = m_face.View();
        // Without a view the background counts as black.
        const bool white = view && view->WhiteBackground();
        if (white != (action.word == "white")) {
            Fail(std::string("check failed: the background is ") + (white ? "white" : "black"));
        }
    }
    void CheckStyle(const CScriptAction& action);
    void CheckCurrentStyle(const CScriptAction& action) {
        // A drawing without a current style gives an empty name, so it can only match a script
        // that writes "".
        const CTextStyle* style = m_app.Document().Settings().textStyle;
        const std::string name = style ? ToUtf8(style->name) : std::string();
        if (name != action.word) Fail("check failed: the current text style is \"" + name + "\"");
    }
    void SetUndoLevels(const CScriptAction& action) {
        // Works on the journal directly and at once, without a command, so the new limits already
        // hold for the next action.
        CUndoJournal& journal = m_app.Document().Journal();
        // With the megabytes left out, the present limit is passed back in. The shift by 20 turns
        // bytes into whole megabytes: 67108864 becomes 64.
        const int megabytes = action.numbers.size() > 1
                                  ? static_cast<int>(action.numbers[1])
                                  : static_cast<int>(journal.maxBytes() >> 20);
        const CUndoLimits limits = UndoLimitsOf(static_cast<int>(action.numbers[0]), megabytes);
        journal.SetLimits(limits.levels, limits.bytes);
    }
    void CheckUndo(const CScriptAction& action) {
        const CUndoJournal& journal = m_app.Document().Journal();
        // The journal gives the steps done and the steps it holds in all. With 5 held and 3 done
        // there are 3 to undo and 2 to redo.
        const size_t undo = journal.done();
        const size_t redo = journal.available() - journal.done();
        if (undo != action.numbers[0] || redo != action.numbers[1]) {
            Fail("check failed: " + std::to_string(undo) + " steps to undo and " +
                 std::to_string(redo) + " to redo");
        }
    }
    void CheckUndoLimits(const CScriptAction& action) {
        const CUndoJournal& journal = m_app.Document().Journal();
        // Brought to whole megabytes by the same shift that SetUndoLevels uses, so a script checks
        // the number it set.
        const size_t megabytes = journal.maxBytes() >> 20;
        if (journal.levels() != action.numbers[0] || megabytes != action.numbers[1]) {
            Fail("check failed: the journal keeps " + std::to_string(journal.levels()) +
                 " steps in " + std::to_string(megabytes) + " megabytes");
        }
    }
    // The window's autosave, made at the first autosave action: scripts write no copy unless
    // they ask for one.
    CAutosave& ScriptAutosave() {
        // Made once and then shared by the "autosave" and "recovery" actions. The application gets
        // a plain pointer to it; the runner stays its owner.
        if (!m_autosave) {
            m_autosave = std::make_unique<CAutosave>(RecoveryFolder(), 0, m_timers, m_prompts);
            m_app.SetAutosave(m_autosave.get());
        }
        return *m_autosave;
    }
    void Autosave(const CScriptAction&) {
        // The whole action runs within this step and posts nothing, so a check on the next line
        // already sees its effect.
        CAutosave& autosave = ScriptAutosave();
        if (!autosave.Enabled()) {
            Fail("there is no recovery folder to write to");
            return;
        }
        autosave.SaveNow(true);
        autosave.Flush();
    }
    // The start-up's offer, answered: the line (1 the first) selected, then Recover or Discard
    // (and Later), or Later alone.
    void AnswerRecovery(const CScriptAction& action) {
        const std::string answer = action.word;
        // "later" comes without a number. The 0 given to it is not a line of the list, and the
        // handler does not look at it for that answer.
        const size_t line = action.numbers.empty() ? 0 : static_cast<size_t>(action.numbers[0]);
        AnswerDialogOf<CRecoveryDialog>(
            IDD_RECOVERY, "recovery dialog", [this, answer, line](CRecoveryDialog& dialog) {
                if (answer != "later") {
                    if (line < 1 || line > dialog.Entries().size()) {
                        Fail("the recovery dialog lists " + std::to_string(dialog.Entries().size()) +
                             " files");
                        return CRecoveryDialog::kLater;
                    }
                    dialog.Select(line - 1);
                    if (answer == "recover") {
                        // Asked after the selection, since the answer depends on the entry
                        // selected.
                        if (!dialog.CanRecover()) {
                            Fail("line " + std::to_string(line) + " cannot be recovered");
                            return CRecoveryDialog::kLater;
                        }
                        dialog.OnRecover();
                    } else {
                        dialog.OnDiscard();
                    }
                }
                // Recover and Discard may leave the dialog open, for example while other files
                // remain; Later then closes it, so a single "recovery" action deals with one file.
                if (!dialog.IsEnded()) dialog.OnLater();
                return dialog.Result();
            });
        // The answer above is already queued when the offer is made, because the dialog takes it
        // as it opens. If no dialog opens, the answer stays in the queue and Run, or a later
        // dialog of another kind, reports it.
        ScriptAutosave();
        m_app.OfferRecovery();
        m_autosave->Flush();
    }
    void CheckRecovery(const CScriptAction& action) {
        // Scans the folder afresh and shows no dialog, so this check can stand before or after a
        // "recovery" action without using up an answer.
        const size_t offered = ScanRecoveryFolder(RecoveryFolder()).size();
        if (offered != action.numbers[0])
            Fail("check failed: " + std::to_string(offered) + " recovery files offered");
    }
    void CheckModified(const CScriptAction& action) {
        // The row admits just yes and no, so comparing with "yes" settles both.
        const bool modified = m_app.Document().IsModified();
        if (modified != (action.word == "yes")) {
            Fail(std::string("check failed: the drawing is ") +
                 (modified ? "modified" : "not modified"));
        }
    }

private:
    // Queues the answer of the next dialog, which must be templateId: fill types the values,
    // then OK; a refusal is a failure with the dialog's message.
    void AnswerKeypadDialog(unsigned templateId, const std::string& name,
                            std::function<void(CKeypadDialog&)> fill);
    // Queues the answer of the next dialog, which must be templateId, a Dialog: act answers it
    // and gives its result.
    template <class Dialog>
    void AnswerDialogOf(unsigned templateId, const std::string& name,
                        std::function<int(Dialog&)> act) {
        // The handler captures copies, since it runs long after this call has returned. Capturing
        // this is sound because the queue that holds the handler is a member of the same runner.
        m_dialogs.Answer([this, templateId, name, act](CDialogModel& model) -> int {
            // static_cast makes no test of its own, so the template's number is the only proof of
            // the dialog's type. Each caller must pair templateId with the class that goes with
            // it.
            if (model.TemplateId() != templateId) {
                Fail("the dialog shown is not the " + name);
                return ID_CANCEL;
            }
            return act(static_cast<Dialog&>(model));
        });
    }

    // A whole gesture, one undo step, as a user's wheel burst, drag or pinch makes it.
    template <class Change>
    void Gesture(Change change) {
        // A gesture acts at once on the view instead of going through the loop. Without a view
        // nothing is begun, so there is no gesture left open.
        CVelmarCADView* view = m_face.View();
        if (!view) {
            Fail("there is no drawing view for the gesture");
            return;
        }
        // Every change belongs between these two calls: the first opens the single undo step and
        // the last closes it.
        BeginViewGesture(*view);
        change(*view);
        EndViewGesture(*view);
    }

    std::vector<const CDrawEntity*> LiveEntities() {
        std::vector<const CDrawEntity*> live;
        for (const CEntityNode* node = m_app.Document().Entities().Head(); node;
             node = node->next) {
            // Erased entities stay in the document's list and are skipped. A script's entity
            // number is thus a place among the live ones: after entity 0 is erased, the former
            // entity 1 is entity 0.
            if (!node->entity->IsErased()) live.push_back(node->entity);
        }
        return live;
    }

    // Owned for the whole run: m_current points into its actions, so the list must not grow or
    // shrink once Run has begun.
    CScript m_script;
    // The command the script posted and has not been delivered yet, with its name for a refusal.
    std::optional<unsigned> m_ownCommand;
    // Meaningful only while m_ownCommand holds a value; it is what a refusal calls the command.
    std::string m_ownCommandName;
    size_t m_next = 0;
    // Null until the first action; afterwards it stays on the last action run, even when the loop
    // has ended.
    const CScriptAction* m_current = nullptr;
    std::optional<CFailure> m_failure;
    // Members are built in the order written here. m_face keeps a reference to m_window and
    // attaches it to the view, so the window has to come first and be destroyed later.
    CScriptWindow m_window;
    CScriptFace m_face;
    CScriptedMessageLoop m_loop;
    CScriptPrompts m_prompts;
    CScriptDialogs m_dialogs;
    CScriptedTimers m_timers;
    CScriptedFileChooser m_files;
    CScriptedLauncher m_launcher;
    CProfileStore m_profile;
    CScriptSymbols m_symbols;
    // Before the application, which reaches it, so that it ends after it.
    std::unique_ptr<CAutosave> m_autosave;
    // Last, because its host refers to the prompts, loop, timers, dialogs, files, launcher,
    // profile and symbols above. It is built after them and destroyed before them, whatever the
    // order in the constructor's list.
    CVelmarCADApp m_app;
};

void CScriptRunner::AnswerKeypadDialog(unsigned templateId, const std::string& name,
                                       std::function<void(CKeypadDialog&)> fill) {
    // The handler is only queued here and runs when the dialog opens, so the script writes its
    // answer before the action that shows the dialog.
    m_dialogs.Answer([this, templateId, name, fill](CDialogModel& model) -> int {
        if (model.TemplateId() != templateId) {
            Fail("the dialog shown is not the " + name);
            return ID_CANCEL;
        }
        auto& dialog = static_cast<CKeypadDialog&>(model);
        // fill may itself call Fail and return early, for instance on an unknown style. OK is
        // still pressed after that, and a refusal that follows does not replace the first failure.
        fill(dialog);
        dialog.OnOK();
        // A dialog that is still open after OK has refused something. The handler then gives a
        // cancel, which DoModal uses because the dialog has not ended.
        if (!dialog.IsEnded()) {
            Fail("the " + name + " refused the values: " + ToUtf8(dialog.ValidationMessage()));
            return ID_CANCEL;
        }
        return dialog.Result();
    });
}

void CScriptRunner::AnswerCoordinateDialog(const CScriptAction& action) {
    // The action is captured by value, so the handler has its own copy of the numbers and words
    // when the dialog finally opens.
    AnswerKeypadDialog(IDD_COORDINATE, "coordinate dialog", [action](CKeypadDialog& model) {
        auto& dialog = static_cast<CCoordinateDialog&>(model);
        // "By point" is the polar check box relabelled for angles and distances.
        if (action.word == "polar" || action.word == "by-point") dialog.SetPolar(true);
        if (action.word == "relative") dialog.SetRelative(true);
        // The number is typed as Number prints it, with up to nine significant digits: 12.50 in
        // the script is typed as 12.5, and 0.12345678912 as 0.123456789.
        dialog.SetFirstText(FromUtf8(Number(action.numbers[0])));
        // "type 5" fills the first field only and leaves the second as the dialog shows it.
        if (action.numbers.size() > 1) dialog.SetSecondText(FromUtf8(Number(action.numbers[1])));
    });
}

void CScriptRunner::AnswerBitmapOptions(const CScriptAction& action) {
    AnswerKeypadDialog(IDD_BITMAP_OPTIONS, "bitmap options dialog", [action](CKeypadDialog& model) {
        auto& dialog = static_cast<CBitmapOptionsDialog&>(model);
        dialog.SetWidthText(FromUtf8(Number(action.numbers[0])));
        dialog.SetHeightText(FromUtf8(Number(action.numbers[1])));
        // The reader always sets the word, to "black" when the script leaves it out, so the
        // background is set on every answer and not left as it was.
        dialog.SetWhiteBackground(action.word == "white");
    });
}

void CScriptRunner::AnswerChamferOptions(const CScriptAction& action) {
    AnswerKeypadDialog(IDD_CHAMFER_OPTIONS, "chamfer options dialog", [action](CKeypadDialog& model) {
        auto& dialog = static_cast<CChamferOptionsDialog&>(model);
        dialog.SetFirstText(FromUtf8(Number(action.numbers[0])));
        dialog.SetSecondText(FromUtf8(Number(action.numbers[1])));
        // Without "trim" or "no-trim" the word is empty and the dialog keeps the setting it opened
        // with.
        if (!action.word.empty()) dialog.SetTrim(action.word == "trim");
    });
}

void CScriptRunner::AnswerDonutOptions(const CScriptAction& action) {
    AnswerKeypadDialog(IDD_DONUT_OPTIONS, "donut options dialog", [action](CKeypadDialog& model) {
        auto& dialog = static_cast<CDonutOptionsDialog&>(model);
        // The inside diameter is the script's first number and the outside its second, as
        // DonutArguments reads them.
        dialog.SetInsideText(FromUtf8(Number(action.numbers[0])));
        dialog.SetOutsideText(FromUtf8(Number(action.numbers[1])));
    });
}

namespace {

// The settings dialog's fields as scripts name them.
struct CSettingsField {
    // The names are looked up both when a script is read and when the dialog is answered, so a
    // field added to one of the tables is accepted and carried out without further changes.
    std::string_view name;
    unsigned control;
};
constexpr CSettingsField kSettingsEdits[] = {
    {"left", IDC_SETTINGS_LOWER_LEFT_X},  {"bottom", IDC_SETTINGS_LOWER_LEFT_Y},
    {"right", IDC_SETTINGS_UPPER_RIGHT_X}, {"top", IDC_SETTINGS_UPPER_RIGHT_Y},
    {"base-x", IDC_SETTINGS_BASE_X},       {"base-y", IDC_SETTINGS_BASE_Y},
    {"grid", IDC_SETTINGS_GRID_STEP},      {"snap", IDC_SETTINGS_SNAP_STEP},
    {"undo-levels", IDC_SETTINGS_UNDO_LEVELS}, {"undo-megabytes", IDC_SETTINGS_UNDO_MEGABYTES},
};
// Kept apart from the edits because their values must be "on" or "off". Names must differ between
// the two tables, as "grid" for the step and "grid-on" for the switch do, since the edits are
// searched first when the dialog is answered.
constexpr CSettingsField kSettingsChecks[] = {
    {"grid-on", IDC_SETTINGS_GRID_ON},
    {"snap-on", IDC_SETTINGS_SNAP_ON},
    {"object-snap", IDC_SETTINGS_OBJECT_SNAP},
    {"white", IDC_SETTINGS_WHITE_BACKGROUND},
};

const CSettingsField* FindSettingsField(std::span<const CSettingsField> fields,
                                        std::string_view name) {
    // The result points into the table passed in, which is static for both callers, and is null
    // for an unknown name.
    const auto found = std::find_if(fields.begin(), fields.end(),
                                    [&](const CSettingsField& f) { return f.name == name; });
    return found == fields.end() ? nullptr : &*found;
}

}  // namespace

void CScriptRunner::AnswerSettingsDialog(const CScriptAction& action) {
    AnswerDialogOf<CDrawingSettingsDialog>(IDD_DRAWING_SETTINGS, "drawing settings dialog", [this, action](CDrawingSettingsDialog& dialog) -> int {
        // Optional and not just a string, so that expecting a refusal with an empty message
        // differs from expecting none.
        std::optional<std::string> refusal;
        for (const auto& [field, value] : action.fields) {
            if (const CSettingsField* edit = FindSettingsField(kSettingsEdits, field)) {
                dialog.SetText(edit->control, FromUtf8(value));
            } else if (const CSettingsField* check = FindSettingsField(kSettingsChecks, field)) {
                dialog.SetChecked(check->control, value == "on");
            } else if (field == "refused") {
                // Only noted here and judged after OK, so a "refused" pair may stand anywhere
                // among the fields.
                refusal = value;
            }
        }
        // Pressed whether or not a refusal is expected; the message it leaves is what tells the
        // cases below apart.
        dialog.OnOK();
        const std::string message = ToUtf8(dialog.ValidationMessage());
        if (refusal) {
            // The refusal expected, after which the user cancels.
            if (dialog.IsEnded()) {
                Fail("the drawing settings dialog took the values");
            } else if (message != *refusal) {
                Fail("the drawing settings dialog said \"" + message + "\"");
            }
            // With the dialog still open, this value becomes DoModal's result and stands for the
            // user's cancel. If the dialog has ended, its own result is used and the failure is
            // already recorded.
            return ID_CANCEL;
        }
        if (!dialog.IsEnded()) {
            Fail("the drawing settings dialog refused the values: " + message);
            return ID_CANCEL;
        }
        return dialog.Result();
    });
}

void CScriptRunner::AnswerStyleDialog(const CScriptAction& action) {
    AnswerDialogOf<CTextStyleDialog>(IDD_TEXT_STYLES, "text style dialog", [this, action](CTextStyleDialog& dialog) -> int {
        // Whether the last step was refused; a "refused" field expects its message.
        bool refused = false;
        // The fields are steps taken in the order written, so one answer can select a style,
        // change it, apply it, and then create another. A refusal is held over to the next step,
        // which either expects it or turns it into a failure.
        for (const auto& [field, value] : action.fields) {
            const std::u16string typed = FromUtf8(value);
            if (field == "refused") {
                const std::string message = ToUtf8(dialog.ValidationMessage());
                // Both must hold: the step just before was refused, and the message is exactly the
                // one written. After "apply refused MESSAGE" the flag is cleared and the script
                // goes on in the same dialog.
                if (!refused || message != value) {
                    Fail("the text style dialog said \"" + message + "\", not \"" + value + "\"");
                    return ID_CANCEL;
                }
                refused = false;
                continue;
            }
            // A refusal that no "refused" step follows is a failure, found when the next step
            // begins, before that step can change anything.
            if (refused) {
                Fail("the text style dialog refused: " + ToUtf8(dialog.ValidationMessage()));
                return ID_CANCEL;
            }
            // Selecting, applying and creating are the steps that can be refused. The others only
            // fill in fields and leave the flag false.
            if (field == "select") refused = !dialog.ChooseStyle(typed);
            if (field == "name") dialog.SetNameText(typed);
            if (field == "font") dialog.SetFontText(typed);
            if (field == "height") dialog.SetHeightText(typed);
            if (field == "width") dialog.SetWidthFactorText(typed);
            if (field == "oblique") dialog.SetObliqueText(typed);
            if (field == "upside-down") dialog.SetUpsideDown(value == "on");
            if (field == "backwards") dialog.SetBackwards(value == "on");
            if (field == "apply") refused = !dialog.ApplyChanges();
            if (field == "new") refused = !dialog.CreateStyle();
        }
        // The loop sees a refusal only at the following step, so one from the last step has to be
        // looked for here.
        if (refused) {
            Fail("the text style dialog refused: " + ToUtf8(dialog.ValidationMessage()));
            return ID_CANCEL;
        }
        dialog.OnOK();
        if (!dialog.IsEnded()) {
            Fail("the text style dialog stayed open: " + ToUtf8(dialog.ValidationMessage()));
            return ID_CANCEL;
        }
        return dialog.Result();
    });
}

void CScriptRunner::CheckStyle(const CScriptAction& action) {
    const CTextStyle* style = m_app.Document().TextStyles().Lookup(FromUtf8(action.word));
    // The name found must also equal the written one letter for letter, so that a style named in
    // other capitals does not pass, however Lookup compares.
    if (!style || ToUtf8(style->name) != action.word) {
        return Fail("check failed: there is no text style " + action.word);
    }
    const std::string font = ToUtf8(style->FontName());
    // Fonts are compared without regard to case, unlike the style's name. fields[0] is the pair
    // that StyleCheckArguments always adds.
    if (!EqualsNoCase(FromUtf8(font), FromUtf8(action.fields[0].second))) {
        return Fail("check failed: text style " + action.word + " has the font " + font);
    }
    // Height, width factor, slant in degrees, then the two switches as numbers. Values that the
    // script leaves off the end are not compared.
    const std::vector<double> values = {style->height, style->widthFactor,
                                        Degrees(style->obliqueAngle), double(style->upsideDown),
                                        double(style->backwards)};
    if (!StartsAs(values, action.numbers)) {
        Fail("check failed: text style " + action.word + " is" + Numbers(values));
    }
}

void CScriptRunner::AnswerRectangleOptions(const CScriptAction& action) {
    // The rectangle options are a panel within the coordinate dialog and have no dialog of their
    // own. The answer therefore finds the panel first and closes the dialog around it.
    m_dialogs.Answer([this, action](CDialogModel& model) -> int {
        auto* dialog = model.TemplateId() == IDD_COORDINATE
                           ? static_cast<CCoordinateDialog*>(&model)
                           : nullptr;
        IOptionsPanel* shown = dialog ? dialog->OptionsPanel() : nullptr;
        // A null panel covers two cases, another dialog and a coordinate dialog without a panel.
        // The panel's own template number is what allows the cast below.
        if (!shown || shown->TemplateId() != IDD_RECTANGLE_OPTIONS) {
            Fail("the dialog shown has no rectangle options");
            return ID_CANCEL;
        }
        auto& panel = static_cast<CRectangleOptionsPanel&>(*shown);
        // The width always comes first and the corner's sizes after it: "rectangle-options 0
        // chamfer 2 3" arrives as {0, 2, 3}, and a fillet has its radius at 1.
        const std::vector<double>& n = action.numbers;
        panel.SetWidthText(FromUtf8(Number(n[0])));
        if (action.word == "chamfer") {
            panel.SetCorners(RectangleCorners::chamfer);
            panel.SetFirstDistanceText(FromUtf8(Number(n[1])));
            panel.SetSecondDistanceText(FromUtf8(Number(n[2])));
        } else if (action.word == "fillet") {
            panel.SetCorners(RectangleCorners::fillet);
            panel.SetRadiusText(FromUtf8(Number(n[1])));
        } else {
            panel.SetCorners(RectangleCorners::simple);
        }
        // The values are taken by going on to the screen, as the polyline options are, so the
        // point itself is left to a later pen action.
        dialog->OnScreen();
        if (!dialog->IsEnded()) {
            Fail("the rectangle options refused the values: " +
                 ToUtf8(dialog->ValidationMessage()));
            return ID_CANCEL;
        }
        return dialog->Result();
    });
}

void CScriptRunner::AnswerPrintOptions(const CScriptAction& action) {
    AnswerKeypadDialog(IDD_PRINT_OPTIONS, "page options dialog", [action](CKeypadDialog& model) {
        auto& dialog = static_cast<CPrintOptionsDialog&>(model);
        CPrintOptions& options = dialog.Options();
        // The options are applied in the order written, so of two that set the same thing the
        // later one wins: "fit scale 1:2" ends with the custom scale.
        for (const auto& [field, value] : action.fields) {
            if (field == "landscape") options.landscape = true;
            if (field == "fit") dialog.SetScaleEntry(kFitEntry);
            if (field == "lower-left") options.centred = false;
            if (field == "mono") options.monochrome = true;
            // Margin, line weight, scale and custom paper are typed as text and left for OK to
            // judge, so a script can show that a bad value is refused.
            if (field == "margin") dialog.marginText = FromUtf8(value);
            if (field == "lineweight") dialog.zeroLineweightText = FromUtf8(value);
            if (field == "area") {
                options.area = value == "extents" ? PrintArea::extents
                               : value == "view"  ? PrintArea::view
                                                  : PrintArea::limits;
            }
            if (field == "scale") {
                dialog.SetScaleEntry(kCustomScaleEntry);
                dialog.customScaleText = FromUtf8(value);
            }
            if (field == "paper") {
                CPaperSize custom;
                // Used to learn whether the name is known. The dimensions it may put into custom
                // are not used, because the dialog takes them as typed text.
                const std::optional<PaperName> paper = ParsePaper(value, custom);
                // A name the list does not hold is typed as a custom size, which OK refuses.
                options.paper = paper.value_or(PaperName::custom);
                if (paper == PaperName::custom || !paper) {
                    // "210x297" is typed as width 210 and height 297. Without an "x" the find
                    // gives npos, so the whole value becomes the width and the height is left
                    // empty.
                    const size_t x = value.find('x');
                    dialog.customWidthText = FromUtf8(value.substr(0, x));
                    dialog.customHeightText =
                        FromUtf8(x == std::string::npos ? "" : value.substr(x + 1));
                }
            }
        }
    });
}

void CScriptRunner::AnswerPalette(const CScriptAction& action) {
    AnswerDialogOf<CVelmarCommandPaletteDialog>(IDD_COMMAND_PALETTE, "command palette", [this, action](CVelmarCommandPaletteDialog& palette) -> int {
        // PaletteArguments stores 0 for "back", so the palette is left by its cancel command and
        // no cell is looked for.
        if (action.commandId == 0) {
            palette.OnCommand(ID_CANCEL);
            return palette.Result();
        }
        // The command's cell is tapped at its centre, as a finger would.
        const CCommandPaletteGrid& grid = palette.Grid();
        // The cell is found by its command and not by a place, so scripts do not depend on how
        // many columns the palette has.
        for (int row = 0; row < grid.Rows(); ++row) {
            for (int column = 0; column < grid.Columns(); ++column) {
                if (grid.CommandAt({column, row}) != action.commandId) continue;
                // Tested before the tap, so that the failure can say the command is disabled and
                // not merely that the palette did not close.
                if (!grid.IsEnabled({column, row})) {
                    Fail(action.word + " is disabled in the command palette");
                    return ID_CANCEL;
                }
                const CPaletteCellSize size = grid.CellSize();
                // With cells of 40 by 30, column 2 of row 1 is tapped at x = 2 * 40 + 20 = 100 and
                // y = 1 * 30 + 15 = 45.
                const int x = column * size.width + size.width / 2;
                const int y = row * size.height + size.height / 2;
                palette.OnPress(x, y);
                palette.OnRelease(x, y);
                // A tap that does not end the palette is given back as a cancel, so the program is
                // not left waiting for it.
                return palette.IsEnded() ? palette.Result() : ID_CANCEL;
            }
        }
        // Reached when the whole grid has been searched. The command was known when the script was
        // read, so only the palette lacks it.
        Fail("the command palette has no cell for " + action.word);
        return ID_CANCEL;
    });
}

void CScriptRunner::AnswerDefineText(const CScriptAction& action) {
    AnswerKeypadDialog(IDD_DEFINE_TEXT, "Define Text dialog", [this, action](CKeypadDialog& model) {
        auto& dialog = static_cast<CDefineTextDialog&>(model);
        // Each further line follows a line break as the edit shows it.
        std::u16string text = FromUtf8(action.word);
        // text-dialog "A" line "B" types A, a line break and B. The other fields are passed over
        // here and handled in the two loops below.
        for (const auto& [field, value] : action.fields) {
            if (field == "line") text += u"\r\n" + FromUtf8(value);
        }
        dialog.SetText(std::move(text));
        // A style loads its height, width factor and slant: the fields typed come after it.
        for (const auto& field : action.fields) {
            if (field.first != "style") continue;
            const std::string& name = field.second;
            const std::vector<CTextStyle*>& styles = dialog.Styles();
            // Matches the name exactly, capitals included. The place in the list, and not the
            // style itself, is what the dialog is given.
            const auto found = std::find_if(styles.begin(), styles.end(), [&](const CTextStyle* s) {
                return ToUtf8(s->name) == name;
            });
            if (found == styles.end()) {
                Fail("the drawing has no text style " + name);
                return;
            }
            dialog.ChooseStyle(static_cast<int>(found - styles.begin()));
        }
        // Texts and styles match none of these names and fall through. The values are typed
        // unchecked; the OK that follows is where a bad one is refused.
        for (const auto& [field, value] : action.fields) {
            const std::u16string typed = FromUtf8(value);
            if (field == "height") dialog.SetHeightText(typed);
            if (field == "rotation") dialog.SetRotationText(typed);
            if (field == "width") dialog.SetWidthFactorText(typed);
            if (field == "oblique") dialog.SetObliqueText(typed);
        }
    });
}

void CScriptRunner::AnswerPolylinePanel(
    const std::string& what, std::function<void(CCoordinateDialog&, CPolylineOptionsPanel&)> act) {
    m_dialogs.Answer([this, what, act](CDialogModel& model) -> int {
        // Only a coordinate dialog can carry the panel, so the dialog's template is matched before
        // the cast, and the panel's own template before it is used.
        auto* dialog = model.TemplateId() == IDD_COORDINATE
                           ? static_cast<CCoordinateDialog*>(&model)
                           : nullptr;
        IOptionsPanel* panel = dialog ? dialog->OptionsPanel() : nullptr;
        if (!panel || panel->TemplateId() != IDD_POLYLINE_OPTIONS) {
            Fail("the dialog shown is not the coordinate dialog with the polyline options");
            return ID_CANCEL;
        }
        // act must leave the dialog ended, by a button or by going on to the screen; a dialog that
        // is open afterwards counts as a failure.
        act(*dialog, static_cast<CPolylineOptionsPanel&>(*panel));
        if (!dialog->IsEnded()) {
            const std::u16string& message = dialog->ValidationMessage();
            // The message tells two failures apart: with one the values were refused, and without
            // one the button did nothing because it is not available.
            Fail(message.empty() ? what + " is not available now"
                                 : "the polyline options refused the values: " + ToUtf8(message));
            return ID_CANCEL;
        }
        return dialog->Result();
    });
}

namespace {

// The panel's fields of a polyline-options or close-polyline answer, in the order written.
void FillPolylinePanel(const CScriptAction& action, CCoordinateDialog& dialog,
                       CPolylineOptionsPanel& panel) {
    for (const auto& [field, value] : action.fields) {
        if (field == "start") panel.SetStartWidthText(FromUtf8(value));
        if (field == "end") panel.SetEndWidthText(FromUtf8(value));
        if (field == "kind") {
            // The kind is a button press sent to the dialog, not a value of the panel. The reader
            // admits just line, tangent and center, so the last branch is "center".
            dialog.OnCommand(value == "line"      ? IDC_POLYLINE_LINE
                             : value == "tangent" ? IDC_POLYLINE_TANGENT_ARC
                                                  : IDC_POLYLINE_CENTER_ARC);
        }
    }
}

}  // namespace

void CScriptRunner::AnswerPolylineOptions(const CScriptAction& action) {
    AnswerPolylinePanel(
        "polyline-options", [action](CCoordinateDialog& dialog, CPolylineOptionsPanel& panel) {
            // The fields are filled in before the command, because the command reads the panel and
            // ends the dialog.
            FillPolylinePanel(action, dialog, panel);
            // The values are taken with "On Screen": the point comes from the pen after them.
            dialog.OnCommand(ID_ON_SCREEN);
        });
}

void CScriptRunner::AnswerClosePolyline(const CScriptAction& action) {
    AnswerPolylinePanel(
        "close-polyline", [action](CCoordinateDialog& dialog, CPolylineOptionsPanel& panel) {
            // The closing segment takes the kind and widths chosen with it, as in the dialog.
            FillPolylinePanel(action, dialog, panel);
            dialog.OnCommand(IDC_POLYLINE_CLOSE);
        });
}

void CScriptRunner::AnswerLineStyle(const CScriptAction& action) {
    AnswerKeypadDialog(IDD_LINE_STYLE, "line style dialog", [this, action](CKeypadDialog& model) {
        auto& dialog = static_cast<CLineStyleDialog&>(model);
        // Fields are applied in the order written, so when a script gives a colour twice, or a
        // colour and a palette tap, the later one decides.
        for (const auto& [field, value] : action.fields) {
            const std::u16string typed = FromUtf8(value);
            if (field == "linetype") {
                const std::vector<CLinetypeChoice>& choices = dialog.Linetypes();
                // Both names are put into capitals, so "dashed" finds "DASHED". The list searched
                // is the dialog's, which means a linetype it does not offer fails here even if it
                // is known elsewhere.
                const auto found = std::find_if(choices.begin(), choices.end(), [&](const auto& c) {
                    return ToUpper(c.linetype->name) == ToUpper(typed);
                });
                if (found == choices.end()) {
                    Fail("the line style dialog offers no linetype " + value);
                    return;
                }
                dialog.ChooseLinetype(static_cast<int>(found - choices.begin()));
            } else if (field == "weight") {
                // The script's words become the texts the field shows for them. Anything else is
                // typed as written, for OK to accept or refuse.
                dialog.SetLineweightText(value == "by-layer"   ? u"By Layer"
                                         : value == "by-block" ? u"By Block"
                                         : value == "default"  ? u"Default"
                                                               : typed);
            } else if (field == "scale") {
                dialog.SetScaleText(typed);
            } else if (field == "colour" && value == "by-layer") {
                dialog.CheckByLayer();
            } else if (field == "colour" && value == "by-block") {
                dialog.CheckByBlock();
            } else if (field == "colour") {
                // Typed, then the field left: a colour it refuses is refused again by OK.
                dialog.SetColourText(typed);
                dialog.LeaveColourField();
            } else if (field == "palette") {
                // "12,40" taps the picker at 12, 40. IsPickerPixel has already demanded digits on
                // both sides of one comma and at most six of them, so std::stoi neither throws nor
                // overflows.
                const size_t comma = value.find(',');
                dialog.TapPicker(std::stoi(value.substr(0, comma)),
                                 std::stoi(value.substr(comma + 1)));
            }
        }
    });
}

void CScriptRunner::AnswerSymbolDialog(const CScriptAction& action) {
    AnswerDialogOf<CSymbolDialog>(IDD_SYMBOL, "symbol dialog", [this, action](CSymbolDialog& dialog) -> int {
        // The item of the list with this label, selected; false when there is none.
        const auto select = [&](const std::string& value) {
            const auto& symbols = dialog.Symbols();
            // The label must match exactly. The steps "select" and "delete" share this search, and
            // both give up the dialog when it fails.
            const auto found = std::find(symbols.begin(), symbols.end(), FromUtf8(value));
            if (found == symbols.end()) {
                Fail("the symbol dialog lists no symbol " + value);
                return false;
            }
            dialog.OnSymbolSelected(static_cast<int>(found - symbols.begin()));
            return true;
        };
        // Steps run in the order written and work on the dialog as the earlier ones left it, so a
        // library has to be chosen before a symbol of it is selected.
        for (const auto& [field, value] : action.fields) {
            if (field == "catalogue") {
                // The file is queued before the button is pressed, because the chooser asks for it
                // during that call.
                m_files.Answer(CFileChoice{ChosenPath(value), 1});
                dialog.OnChooseCatalogue();
            } else if (field == "library") {
                const auto& libraries = dialog.Libraries();
                // A value with a "*" is the root entry, as the profile's value is.
                const auto found =
                    value.find('*') != std::string::npos
                        ? libraries.begin()
                        : std::find(libraries.begin(), libraries.end(), FromUtf8(value));
                // Also covers the root entry of an empty list, where begin() and end() are the
                // same.
                if (found == libraries.end()) {
                    Fail("the symbol dialog offers no library " + value);
                    return ID_CANCEL;
                }
                dialog.OnLibraryChanged(static_cast<int>(found - libraries.begin()));
            } else if (field == "select") {
                if (!select(value)) return ID_CANCEL;
            } else if (field == "name") {
                dialog.SetSymbolName(FromUtf8(value));
            } else if (field == "rename") {
                dialog.OnLabelEdited(FromUtf8(value));
            } else if (field == "delete") {
                // The symbol is selected first, so that the deletion acts on the one named and not
                // on an earlier selection.
                if (!select(value)) return ID_CANCEL;
                dialog.OnDelete();
            } else if (field == "press") {
                dialog.OnCommand(value == "ok" ? ID_OK : ID_CANCEL);
                // A button that ends the dialog ends the steps too, since the remaining ones would
                // act on a closed dialog. If the dialog stays open, they go on.
                if (dialog.IsEnded()) break;
            }
        }
        // OK is pressed for a script that did not press a button itself. After a failure it is
        // held back, so that a dialog which has gone wrong does not confirm anything.
        if (!m_failure && !dialog.IsEnded()) dialog.OnCommand(ID_OK);
        if (!dialog.IsEnded()) {
            if (!m_failure) Fail("the symbol dialog stayed open");
            return ID_CANCEL;
        }
        return dialog.Result();
    });
}

void CScriptRunner::AnswerSelectBlock(const CScriptAction& action) {
    // The symbol files are queued while the action runs, before any dialog is open, because a
    // drawing without blocks asks for one as soon as its dialog starts. The queue keeps the full
    // path, resolved from the folder where the program runs.
    for (const auto& [field, value] : action.fields) {
        if (field == "symbol") m_symbols.Queue(FromUtf8(ChosenPath(value).string()));
    }
    AnswerKeypadDialog(IDD_SELECT_BLOCK, "Select Drawing Block dialog", [this, action](
                                                                             CKeypadDialog& model) {
        auto& dialog = static_cast<CSelectBlockDialog&>(model);
        for (const auto& [field, value] : action.fields) {
            const std::u16string typed = FromUtf8(value);
            if (field == "block") {
                const auto& entries = dialog.Entries();
                const auto found = std::find_if(entries.begin(), entries.end(), [&](const auto& e) {
                    // Entries that stand for symbol files are skipped, so a block is not mistaken
                    // for a file with the same text.
                    return !e.symbolFile && e.text == typed;
                });
                if (found == entries.end()) return Fail("the dialog offers no block " + value);
                dialog.Select(static_cast<int>(found - entries.begin()));
            }
            // "..." brings the file, unless the dialog of a drawing without blocks did at once.
            if (field == "symbol" && m_symbols.HasQueued()) dialog.OnCommand(IDC_BLOCK_BROWSE);
            // "scale off" is the only form the reader admits, so its value need not be looked at.
            if (field == "scale") dialog.SetScaleGiven(false);
            if (field == "scale-x" || field == "scale-y") {
                // Giving either factor switches the scale on. If the script writes only "scale-x
                // 2", the other factor keeps the text the dialog shows.
                dialog.SetScaleGiven(true);
                if (field == "scale-x") {
                    dialog.SetScaleXText(typed);
                } else {
                    dialog.SetScaleYText(typed);
                }
            }
            if (field == "rotation") {
                // "rotation off" clears the switch and leaves the text alone; a number sets the
                // switch first and is then typed.
                dialog.SetRotationGiven(value != "off");
                if (value != "off") dialog.SetRotationText(typed);
            }
        }
    });
}

void CScriptRunner::CheckProperties(const CScriptAction& action) {
    const CDrawingSettings& settings = m_app.Document().Settings();
    // The word "none" stands in for a missing linetype, both in the comparison and in the message.
    const std::string linetype = settings.linetype ? ToUtf8(settings.linetype->name) : "none";
    // Colour, weight, scale is also the order in which PropertiesCheckArguments stores them; the
    // two must change together.
    const std::vector<double> values = {static_cast<double>(settings.colourIndex),
                                        settings.lineweight, settings.linetypeScale};
    // The linetype is compared without regard to case and the numbers within the usual tolerance.
    // The row demands all of them, so nothing goes unchecked.
    if (ToUpper(FromUtf8(linetype)) != ToUpper(FromUtf8(action.word)) ||
        !StartsAs(values, action.numbers)) {
        Fail("check failed: the current properties are colour " + Number(values[0]) +
             ", linetype " + linetype + ", weight " + Number(values[1]) + ", scale " +
             Number(values[2]));
    }
}

namespace {

// The cells of a layer row by their script names, in the row's order.
constexpr std::string_view kLayerCellNames[] = {"colour", "off", "lock", "current", "delete"};
// The rows a script taps are of the handheld's height; the cells are squares of it.
constexpr int kScriptLayerRow = 16;

// The place of a name in the list is used as the value of LayerCell, so the names have to stay in
// the order of that enumeration. An unknown name gives no value, which the reader uses to refuse a
// "tap".
std::optional<LayerCell> LayerCellNamed(std::string_view name) {
    for (size_t i = 0; i < std::size(kLayerCellNames); ++i)
        if (kLayerCellNames[i] == name) return static_cast<LayerCell>(i);
    return std::nullopt;
}

// A press and a release in the middle of the cell of the row: a tap on it.
void TapLayerCell(CLayerDialog& dialog, int row, LayerCell cell) {
    // Cells are 16 wide from the left edge, so "current", at place 3, is tapped at 3 * 16 + 8 =
    // 56, the middle of its square.
    const int x = static_cast<int>(cell) * kScriptLayerRow + kScriptLayerRow / 2;
    dialog.Press(row, x, kScriptLayerRow);
    dialog.Release(row, x, kScriptLayerRow);
}

// A press and a release on the row's name, which selects it.
void TapLayerName(CLayerDialog& dialog, int row) {
    // This lies one cell's width beyond the last cell, so the tap falls on the name and on no
    // cell.
    const int x = (kLayerCellCount + 1) * kScriptLayerRow;
    dialog.Press(row, x, kScriptLayerRow);
    dialog.Release(row, x, kScriptLayerRow);
}

}  // namespace

void CScriptRunner::AnswerLayerDialog(const CScriptAction& action) {
    AnswerDialogOf<CLayerDialog>(IDD_LAYERS, "layer dialog", [this, action](CLayerDialog& dialog) -> int {
        // Steps run in order on the open dialog. Layers are named and looked up at each step, so a
        // script may create a layer and switch it off in the same answer.
        for (const auto& [field, value] : action.fields) {
            if (field == "cancel") {
                // The reader lets "cancel" stand only at the end, so returning here skips no step.
                dialog.OnCommand(ID_CANCEL);
                return dialog.Result();
            }
            if (field == "new" || field == "rename") {
                dialog.SetNameText(FromUtf8(value));
                const bool done = field == "new" ? dialog.New() : dialog.Rename();
                if (!done) {
                    const std::u16string& message = dialog.ValidationMessage();
                    // An empty message means that the button was not available; otherwise the
                    // dialog has said why it refused the name.
                    Fail(message.empty() ? field + " is not available now"
                                         : "the layer dialog refused " + value + ": " +
                                               ToUtf8(message));
                    return ID_CANCEL;
                }
                continue;
            }
            if (field == "tap") {
                const size_t blank = value.find(' ');
                // "tap 2 lock" was stored as the single value "2 lock": it is split at the blank
                // and gives row 1, as rows count from 0 here. The reader has checked the number
                // and the cell's name, so std::stoi and the dereference below both have a value.
                const int row = std::stoi(value.substr(0, blank)) - 1;
                TapLayerCell(dialog, row, *LayerCellNamed(value.substr(blank + 1)));
                continue;
            }
            // The steps that remain all name a layer that must already be in the list; a negative
            // row means it is not.
            const int row = dialog.RowOf(FromUtf8(value));
            if (row < 0) {
                Fail("the layer dialog lists no layer " + value);
                return ID_CANCEL;
            }
            // "select" ends with this tap. "delete" needs it as well, so that the row is selected
            // before its delete cell is tapped.
            if (field == "select" || field == "delete") TapLayerName(dialog, row);
            // The row is looked up again and not reused, so that it is right even if the tap on
            // the name has changed the list.
            if (field != "select") TapLayerCell(dialog, dialog.RowOf(FromUtf8(value)), *LayerCellNamed(field));
        }
        // Confirms the steps. An answer without any steps simply opens the layers and presses OK.
        dialog.OnCommand(ID_OK);
        return dialog.Result();
    });
}

void CScriptRunner::CheckLayer(const CScriptAction& action) {
    const CLayer* layer = m_app.Document().Layers().Lookup(FromUtf8(action.word));
    if (!layer || ToUtf8(layer->name) != action.word) {
        Fail("check failed: the drawing has no layer " + action.word);
        return;
    }
    const std::string linetype = layer->linetype ? ToUtf8(layer->linetype->name) : "none";
    // The flags are compared as one number, so off and locked are tested together, as the last of
    // the three values.
    const std::vector<double> values = {static_cast<double>(layer->GetColourIndex()),
                                        layer->lineweight,
                                        static_cast<double>(layer->flags)};
    // The expected linetype is the first half of the pair, with nothing in the second, because
    // word already holds the layer's name.
    if (ToUpper(FromUtf8(linetype)) != ToUpper(FromUtf8(action.fields.front().first)) ||
        !StartsAs(values, action.numbers)) {
        Fail("check failed: layer " + action.word + " is colour " + Number(values[0]) +
             ", linetype " + linetype + ", weight " + Number(values[1]) +
             (layer->IsOff() ? ", off" : ", on") +
             ((layer->flags & CLayer::flagLocked) ? ", locked" : ", unlocked"));
    }
}

void CScriptRunner::CheckCurrentLayer(const CScriptAction& action) {
    const CLayer* current = m_app.Document().Settings().layer;
    // A drawing without a current layer is reported, and can be checked, as "none".
    const std::string name = current ? ToUtf8(current->name) : "none";
    if (name != action.word) Fail("check failed: the current layer is " + name);
}

void CScriptRunner::ConnectView(CScriptedMessageLoop& loop) {
    // The view is asked for at each message, since it can come and go between two of them. Input
    // that arrives while there is no view is dropped without a failure.
    loop.SetPointerReceiver([this](const CPointerMessage& message) {
        if (CVelmarCADView* view = m_face.View()) view->OnPointer(message);
    });
    loop.SetScrollReceiver([this](ScrollBarKind bar, int code) {
        // Takes the code that ScrollArguments chose. As with the pointer, the view sees it only
        // when the loop delivers it.
        if (CVelmarCADView* view = m_face.View()) Scroll(*view, bar, code);
    });
}

void CScriptRunner::Key(const CScriptAction& action) {
    const std::string& key = action.word;
    // Esc is the accelerator of Stop; the other keys go to the view as virtual-key codes.
    if (key == "escape") {
        // Posted without PostOwnCommand, so Route does not take it for a command of the script:
        // pressing Esc when there is nothing to stop is not a failure, while "button stop" then
        // is.
        m_loop.PostCommand(ID_PROMPT_STOP);
        return;
    }
    // The row's list leaves "down" as the only key for the last branch.
    const unsigned code = key == "enter"   ? kKeyEnter
                          : key == "space" ? kKeySpace
                          : key == "left"  ? kKeyLeft
                          : key == "up"    ? kKeyUp
                          : key == "right" ? kKeyRight
                                           : kKeyDown;
    // Keys reach the view at once, inside this step, and not through the loop. Each press is
    // followed by its release, and without a view the key does nothing.
    if (CVelmarCADView* view = m_face.View()) {
        view->OnKeyDown(code);
        view->OnKeyUp(code);
    }
}

void CScriptRunner::CheckEntity(const CScriptAction& action) {
    const std::vector<const CDrawEntity*> live = LiveEntities();
    // The reader took this as a whole number from 0, so the cast is exact; the upper bound can be
    // tested only now, against the drawing.
    const size_t index = static_cast<size_t>(action.numbers[0]);
    if (index >= live.size()) {
        Fail("check failed: there is no entity " + Number(action.numbers[0]) + " (" +
             std::to_string(live.size()) + " entities)");
        return;
    }
    const std::vector<double> values = EntityValues(*live[index], action.word);
    // Each type EntityValues knows gives at least two values, so an empty list can only mean that
    // the entity is of another type.
    if (values.empty()) {
        Fail("check failed: entity " + std::to_string(index) + " is a " +
             EntityTypeName(*live[index]) + ", expected a " + action.word);
        return;
    }
    // Skips the entity's own number. "check entity 2 circle 5 5 3" holds {2, 5, 5, 3}, of which
    // the last three are compared.
    ExpectStartsAs("entity " + std::to_string(index), action, values, 1);
}

void CScriptRunner::CheckSegment(const CScriptAction& action) {
    const std::vector<const CDrawEntity*> live = LiveEntities();
    const size_t index = static_cast<size_t>(action.numbers[0]);
    // The bound is tested before the entity is touched, and a missing entity and one of another
    // type share the same message.
    if (index >= live.size() || !live[index]->AsPolyline()) {
        Fail("check failed: entity " + Number(action.numbers[0]) + " is no polyline");
        return;
    }
    const std::vector<const CDrawEntity*> segments = PolylineSegments(*live[index]->AsPolyline());
    // Counts the segments as PolylineSegments lists them, from 0.
    const size_t k = static_cast<size_t>(action.numbers[1]);
    if (k >= segments.size()) {
        Fail("check failed: there is no segment " + Number(action.numbers[1]) + " (" +
             std::to_string(segments.size()) + " segments)");
        return;
    }
    const std::vector<double> values = SegmentValues(*segments[k], action.word);
    if (values.empty()) {
        Fail("check failed: segment " + std::to_string(k) + " is no " + action.word);
        return;
    }
    // Skips two numbers, the entity's and the segment's: "check segment 3 0 arc 0 0 10 0" compares
    // the values from index 2 on.
    ExpectStartsAs("segment " + std::to_string(k), action, values, 2);
}

void CScriptRunner::ExpectStartsAs(const std::string& what, const CScriptAction& action,
                                   std::span<const double> values, size_t firstExpected) {
    // With no numbers left after firstExpected the comparison passes, so such a check tests the
    // type alone.
    if (!StartsAs(values, std::span<const double>(action.numbers).subspan(firstExpected))) {
        Fail("check failed: " + what + " is " + action.word + Numbers(values));
    }
}

void CScriptRunner::CheckReference(const CScriptAction& action) {
    const std::vector<const CDrawEntity*> live = LiveEntities();
    const size_t index = static_cast<size_t>(action.numbers[0]);
    if (index >= live.size()) {
        Fail("check failed: there is no entity " + Number(action.numbers[0]) + " (" +
             std::to_string(live.size()) + " entities)");
        return;
    }
    const CDrawEntity& entity = *live[index];
    // Tested before AsInsert is dereferenced, and worded so that the failure tells what the entity
    // really is.
    if (entity.GetType() != kElementInsert) {
        Fail("check failed: entity " + std::to_string(index) + " is a " + EntityTypeName(entity) +
             ", expected a block reference");
        return;
    }
    const CInsertEntity& reference = *entity.AsInsert();
    const std::vector<double> values = {reference.insertionPoint.x, reference.insertionPoint.y,
                                        reference.scaleX, reference.scaleY,
                                        Degrees(reference.rotation)};
    const std::string name = ToUtf8(reference.blockName);
    // The first number is the entity's and is left out. The name must match exactly; the values
    // are optional, so a script may check only which block is referred to.
    if (name != action.word || !StartsAs(values, {action.numbers.begin() + 1, action.numbers.end()})) {
        Fail("check failed: entity " + std::to_string(index) + " is reference " + name +
             Numbers(values));
    }
}

void CScriptRunner::CheckTable(const CScriptAction& action) {
    const CVelmarCADDoc& document = m_app.Document();
    std::vector<std::string> names;
    // Generic because the four tables differ in type; each is walked by its entries, whose records
    // all have a name.
    const auto collect = [&](const auto& table) {
        for (const auto& entry : table) names.push_back(ToUtf8(entry.record->name));
    };
    if (action.word == "blocks") collect(document.Blocks());
    if (action.word == "layers") collect(document.Layers());
    if (action.word == "linetypes") collect(document.Linetypes());
    if (action.word == "styles") collect(document.TextStyles());
    std::vector<std::string> expected;
    for (const auto& field : action.fields) expected.push_back(field.second);
    // Both lists are sorted, so the order in a script does not matter. The lists must then be
    // equal as a whole: a missing, additional or repeated name fails the check.
    std::sort(names.begin(), names.end());
    std::sort(expected.begin(), expected.end());
    if (names != expected) {
        std::string found;
        for (const std::string& name : names) found += " " + name;
        // The names are shown sorted and not in the table's order, and an empty table is reported
        // as "none".
        Fail("check failed: the " + action.word + " are" + (found.empty() ? " none" : found));
    }
}

void CScriptRunner::CheckPixel(const CScriptAction& action) {
    // Draws whether or not a repaint was asked for, so the pixel read is that of the drawing as it
    // is now. Without a view the surface is read as it was left.
    if (m_face.View()) m_face.View()->OnDraw();
    const CSurface& surface = m_window.Surface();
    const int x = static_cast<int>(action.numbers[0]);
    const int y = static_cast<int>(action.numbers[1]);
    // Count has refused negative numbers, so only the far edges need a test. In a view 320 wide
    // the last column is 319.
    if (x >= surface.Width() || y >= surface.Height()) {
        Fail("check failed: the pixel lies outside the " + std::to_string(surface.Width()) + " x " +
             std::to_string(surface.Height()) + " view");
        return;
    }
    // Scripts write colours as #RRGGBB.
    const ColorRef pixel = surface.GetPixel(x, y);
    // The colour is put together from its channels, so this does not depend on how ColorRef orders
    // them: red 255, green 128 and blue 0 give 0xFF8000.
    const uint32_t rgb =
        uint32_t{RedOf(pixel)} << 16 | uint32_t{GreenOf(pixel)} << 8 | BlueOf(pixel);
    if (rgb != action.colour) {
        char text[64];
        // Six digits with leading zeros, as the script writes colours: a pure blue prints as
        // #0000FF.
        std::snprintf(text, sizeof text, "check failed: the pixel is #%06X", rgb);
        Fail(text);
    }
}

namespace {

// How the rows read their arguments: the shapes several share.
bool Nothing(CScriptArguments& a) {
    // A word too many is a mistake in the script, not something to ignore, so even actions without
    // arguments check their count.
    return a.Expect(0, 0, "nothing after the action");
}
bool FileName(CScriptArguments& a) {
    if (!a.Expect(1, 1, "a file name")) return false;
    // Kept as written. ChosenPath makes it a full path when the action runs, so reading a script
    // does not touch the files it names.
    a.Action().word = a.Word(0);
    return true;
}
bool Point(CScriptArguments& a) {
    // The count is tested first, since Word makes no test of its own. The && then stores x before
    // y, which is the order Pixel relies on.
    return a.Expect(2, 2, "a point") && a.Coordinate(0) && a.Coordinate(1);
}
bool TwoPoints(CScriptArguments& a) {
    return a.Expect(4, 4, "two points") && a.Coordinate(0) && a.Coordinate(1) && a.Coordinate(2) &&
           a.Coordinate(3);
}
bool StrokePoints(CScriptArguments& a) {
    // An even count of at least four words means two or more whole points, which Stroke depends on
    // for the index of the last one.
    if (a.Size() < 4 || a.Size() % 2 != 0) return a.Fail("expected two points or more");
    for (size_t i = 0; i < a.Size(); ++i) {
        if (!a.Coordinate(i)) return false;
    }
    return true;
}
bool PointAndNotches(CScriptArguments& a) {
    return a.Expect(3, 3, "a point and the notches") && a.Coordinate(0) && a.Coordinate(1) &&
           a.Number(2);
}
bool PointAndScale(CScriptArguments& a) {
    if (!a.Expect(3, 3, "a point and the scale") || !a.Coordinate(0) || !a.Coordinate(1) ||
        !a.Number(2))
        return false;
    // All three words are in numbers by now, so index 2 is the scale. It has to be above 0 because
    // Pinch divides by it.
    return a.Action().numbers[2] > 0 || a.Fail("the scale must be above 0");
}

bool SaveAsArguments(CScriptArguments& a) {
    if (!a.Expect(1, 2, "a file name and optionally drawing, dxf, bitmap, png, pdf or svg"))
        return false;
    a.Action().word = a.Word(0);
    // The entry of the save filter, which lists the kinds in this order.
    static constexpr std::string_view kKinds[] = {"drawing", "dxf", "bitmap", "png", "pdf", "svg"};
    // Without a second word the kind is "drawing", whatever ending the file's name has.
    const std::string_view kind = a.Size() == 2 ? std::string_view(a.Word(1)) : kKinds[0];
    const auto found = std::find(std::begin(kKinds), std::end(kKinds), kind);
    if (found == std::end(kKinds))
        return a.Fail("'" + a.Word(1) + "' is not drawing, dxf, bitmap, png, pdf or svg");
    // The filter counts its entries from 1, so "drawing" becomes 1 and "svg" 6. The number is the
    // position in the list above, whose order must stay that of the filter.
    a.Action().numbers.push_back(static_cast<double>(found - std::begin(kKinds) + 1));
    return true;
}

// The page options as pairs: paper NAME, scale P:D, area WHICH, margin MM, lineweight MM, and
// the words landscape, fit, lower-left and mono on their own.
bool PrintOptionsArguments(CScriptArguments& a) {
    for (size_t i = 0; i < a.Size(); ++i) {
        const std::string& word = a.Word(i);
        if (word == "landscape" || word == "fit" || word == "lower-left" || word == "mono") {
            // Stored with an empty value, so that the step can walk all options as pairs.
            a.Action().fields.emplace_back(word, "");
        } else if (word == "paper" || word == "scale" || word == "area" || word == "margin" ||
                   word == "lineweight") {
            if (i + 1 >= a.Size()) return a.Fail(word + " needs a value");
            a.Action().fields.emplace_back(word, a.Word(i + 1));
            // Steps over the value just taken, so it is not read as an option itself, even when it
            // is a word such as "fit".
            ++i;
        } else {
            return a.Fail("'" + word + "' is not a page option");
        }
    }
    return true;
}

bool CommandArguments(CScriptArguments& a) {
    if (!a.Expect(1, 1, "a command name or number")) return false;
    const std::string& name = a.Word(0);
    // The name is tried before the number, so a command whose script name looked like a number
    // would be found by that name.
    const CommandRecord* record = FindCommandByScriptName(name);
    const std::optional<int> id = a.WholeAt(0);
    if (!record && id && *id > 0) record = FindCommand(static_cast<unsigned>(*id));
    if (!record) return a.Fail("unknown command '" + name + "'");
    // Takes the id from the record, so a name and a number end in the same action. The word keeps
    // what the script wrote, for use in messages.
    a.Action().commandId = record->id;
    a.Action().word = name;
    return true;
}

bool TypeArguments(CScriptArguments& a) {
    if (!a.Expect(1, 3, "one or two numbers and optionally a mode")) return false;
    // A last word that is not a number is the mode.
    const size_t count = a.Size();
    // In "type 3 4 polar" the last of three words is no number, so it is the mode and values
    // becomes 2. In "type 1 2 3" all are numbers, values stays 3 and the line is refused below.
    size_t values = count;
    if (!a.IsNumber(count - 1)) {
        if (count == 1) return a.Fail("expected a number before the mode");
        if (!a.Choice(count - 1, {"absolute", "relative", "polar", "by-point"})) return false;
        values = count - 1;
    }
    if (values > 2) return a.Fail("expected at most two numbers");
    for (size_t i = 0; i < values; ++i) {
        if (!a.Number(i)) return false;
    }
    // Filled in here so that the step always finds a mode, whether or not the script wrote one.
    if (a.Action().word.empty()) a.Action().word = "absolute";
    return true;
}

bool ScrollArguments(CScriptArguments& a) {
    if (!a.Expect(2, 2, "a bar and a step")) return false;
    // The step is read before the bar, because each Choice overwrites the word. It is turned into
    // a code in numbers, and the bar's name is what remains in word.
    if (!a.Choice(1, {"line-back", "line-forward", "page-back", "page-forward"})) return false;
    const std::string step = a.Action().word;
    a.Action().numbers.push_back(step == "line-back"      ? kScrollLineBack
                                 : step == "line-forward" ? kScrollLineForward
                                 : step == "page-back"    ? kScrollPageBack
                                                          : kScrollPageForward);
    return a.Choice(0, {"horizontal", "vertical"});
}

bool BitmapArguments(CScriptArguments& a) {
    if (!a.Expect(2, 3, "a width, a height and optionally black or white")) return false;
    // Width and height are whole pixels. Their range is not tested here, so a size the dialog does
    // not take is found when the dialog is answered.
    if (!a.Whole(0) || !a.Whole(1)) return false;
    if (a.Size() == 2) {
        a.Action().word = "black";
        return true;
    }
    return a.Choice(2, {"black", "white"});
}

bool ChamferArguments(CScriptArguments& a) {
    if (!a.Expect(2, 3, "the two distances and optionally trim or no-trim")) return false;
    if (!a.Number(0) || !a.Number(1)) return false;
    // Two words leave the action's word empty, which AnswerChamferOptions understands as leaving
    // the setting alone.
    return a.Size() == 2 || a.Choice(2, {"trim", "no-trim"});
}

bool DonutArguments(CScriptArguments& a) {
    return a.Expect(2, 2, "the inside and the outside diameter") && a.NumbersFrom(0);
}

bool RectangleArguments(CScriptArguments& a) {
    if (a.Size() < 2) return a.Fail("expected a width and simple, chamfer D1 D2 or fillet R");
    if (!a.Number(0) || !a.Choice(1, {"simple", "chamfer", "fillet"})) return false;
    const std::string kind = a.Action().word;
    // Each kind of corner fixes how many sizes follow: with the width and the kind that makes 4
    // words for a chamfer, 3 for a fillet and 2 for simple corners.
    const size_t sizes = kind == "chamfer" ? 2 : kind == "fillet" ? 1 : 0;
    if (a.Size() != 2 + sizes) {
        return a.Fail(kind == "chamfer"  ? "expected the two distances after chamfer"
                      : kind == "fillet" ? "expected the radius after fillet"
                                         : "expected nothing after simple");
    }
    for (size_t i = 2; i < a.Size(); ++i) {
        if (!a.Number(i)) return false;
    }
    return true;
}

bool PaletteArguments(CScriptArguments& a) {
    if (a.Size() == 1 && a.Word(0) == "back") {
        // 0 marks "back" for AnswerPalette, which looks at the id and not at the word.
        a.Action().commandId = 0;
        a.Action().word = "back";
        return true;
    }
    return CommandArguments(a);
}

bool SettingsDialogArguments(CScriptArguments& a) {
    // An even count also makes Word(i + 1) valid throughout the loop. No words at all are allowed
    // and mean that the dialog is just confirmed.
    if (a.Size() % 2 != 0) return a.Fail("expected pairs of a field and its value");
    for (size_t i = 0; i < a.Size(); i += 2) {
        const std::string& field = a.Word(i);
        const bool check = FindSettingsField(kSettingsChecks, field) != nullptr;
        // An unknown field is refused while the script is read, so AnswerSettingsDialog need not
        // deal with one.
        if (!check && !FindSettingsField(kSettingsEdits, field) && field != "refused") {
            return a.Fail("'" + field + "' is not a field of the drawing settings dialog");
        }
        if (check && !a.IsOneOf(i + 1, {"on", "off"})) {
            return a.Fail("expected on or off after " + field);
        }
        // The values of edits are stored unchecked on purpose of the "refused" field: a bad one
        // has to reach the dialog for its message to be tested.
        a.Action().fields.emplace_back(field, a.Word(i + 1));
    }
    return true;
}

bool StyleDialogArguments(CScriptArguments& a) {
    for (size_t i = 0; i < a.Size(); ++i) {
        const std::string& field = a.Word(i);
        // These two are buttons and take one word, while the fields take two. The steps are
        // therefore counted word by word and not in pairs.
        if (field == "apply" || field == "new") {
            a.Action().fields.emplace_back(field, std::string());
            continue;
        }
        if (!a.IsOneOf(i, {"select", "name", "font", "height", "width", "oblique", "upside-down",
                           "backwards", "refused"})) {
            return a.Fail("'" + field + "' is not a field or button of the text style dialog");
        }
        // Tested before the value is looked at, since the field may be the last word of the line.
        if (i + 1 == a.Size()) return a.Fail("expected a value after " + field);
        if ((field == "upside-down" || field == "backwards") && !a.IsOneOf(i + 1, {"on", "off"})) {
            return a.Fail("expected on or off after " + field);
        }
        a.Action().fields.emplace_back(field, a.Word(i + 1));
        ++i;
    }
    return true;
}

bool StyleCheckArguments(CScriptArguments& a) {
    if (!a.Expect(2, 7, "a style's name, its font and its values")) return false;
    a.Action().word = a.Word(0);
    a.Action().fields.emplace_back("font", a.Word(1));
    return a.NumbersFrom(2);
}

bool TextArguments(CScriptArguments& a) {
    // The text itself and whole pairs make an odd count, which also keeps Word(i + 1) valid below.
    if (a.Size() == 0 || a.Size() % 2 == 0) {
        return a.Fail("expected the text and pairs of a field and its value");
    }
    a.Action().word = a.Word(0);
    for (size_t i = 1; i < a.Size(); i += 2) {
        if (!a.IsOneOf(i, {"line", "style", "height", "rotation", "width", "oblique"})) {
            return a.Fail("'" + a.Word(i) +
                          "' is not line, style, height, rotation, width or oblique");
        }
        a.Action().fields.emplace_back(a.Word(i), a.Word(i + 1));
    }
    return true;
}

bool PolylineOptionsArguments(CScriptArguments& a) {
    if (a.Size() % 2 != 0) return a.Fail("expected pairs of a field and its value");
    for (size_t i = 0; i < a.Size(); i += 2) {
        // Shared by "polyline-options" and "close-polyline", which differ only in the button their
        // steps press at the end.
        if (!a.IsOneOf(i, {"start", "end", "kind"}))
            return a.Fail("'" + a.Word(i) + "' is not start, end or kind");
        if (a.Word(i) == "kind" && !a.IsOneOf(i + 1, {"line", "tangent", "center"}))
            return a.Fail("'" + a.Word(i + 1) + "' is not line, tangent or center");
        a.Action().fields.emplace_back(a.Word(i), a.Word(i + 1));
    }
    return true;
}

bool BlockDialogArguments(CScriptArguments& a) {
    if (a.Size() % 2 != 0) return a.Fail("expected pairs of a field and its value");
    for (size_t i = 0; i < a.Size(); i += 2) {
        if (!a.IsOneOf(i, {"block", "symbol", "scale", "scale-x", "scale-y", "rotation"})) {
            return a.Fail("'" + a.Word(i) +
                          "' is not block, symbol, scale, scale-x, scale-y or rotation");
        }
        const std::string& field = a.Word(i);
        const std::string& value = a.Word(i + 1);
        // "scale" exists just to switch the scale off; it is switched on by writing a factor with
        // scale-x or scale-y.
        if (field == "scale" && value != "off") return a.Fail("scale takes only off");
        // Unlike in most dialogs, numbers are tested here while the script is read, so a mistyped
        // factor stops the script before its first action.
        if ((field == "scale-x" || field == "scale-y" || (field == "rotation" && value != "off")) &&
            !a.IsNumber(i + 1)) {
            return a.Fail(field + " takes a number" + (field == "rotation" ? " or off" : ""));
        }
        a.Action().fields.emplace_back(field, value);
    }
    return true;
}

// A palette tap's pixel of the picker: "PX,PY", whole numbers from 0.
bool IsPickerPixel(const std::string& value) {
    const size_t comma = value.find(',');
    // Refuses a missing comma and an empty side: "12", ",40" and "12," all fail.
    if (comma == std::string::npos || comma == 0 || comma + 1 == value.size()) return false;
    const auto digits = [](std::string_view part) {
        // At most six digits keeps the value well within an int. A second comma is no digit, so
        // "1,2,3" fails here.
        return part.size() <= 6 && std::all_of(part.begin(), part.end(), [](char c) {
                   return c >= '0' && c <= '9';
               });
    };
    const std::string_view text(value);
    return digits(text.substr(0, comma)) && digits(text.substr(comma + 1));
}

bool LineStyleArguments(CScriptArguments& a) {
    if (a.Size() % 2 != 0) return a.Fail("expected pairs of a field and its value");
    for (size_t i = 0; i < a.Size(); i += 2) {
        if (!a.IsOneOf(i, {"linetype", "weight", "scale", "colour", "palette"})) {
            return a.Fail("'" + a.Word(i) + "' is not linetype, weight, scale, colour or palette");
        }
        // AnswerLineStyle splits and converts this value without further tests, so its form has to
        // be settled now.
        if (a.Word(i) == "palette" && !IsPickerPixel(a.Word(i + 1))) {
            return a.Fail("a palette tap is the picker's pixel PX,PY");
        }
        a.Action().fields.emplace_back(a.Word(i), a.Word(i + 1));
    }
    return true;
}

// The current properties: a colour (by-layer, by-block or 1 to 255), a linetype's name, a
// lineweight (by-layer, by-block, default or millimetres) and the linetype scale.
bool PropertiesCheckArguments(CScriptArguments& a) {
    if (!a.Expect(4, 4, "a colour, a linetype, a lineweight and a linetype scale")) return false;
    // Number appends to this same vector, so the words and the plain numbers end up in one order:
    // colour, weight, scale.
    std::vector<double>& numbers = a.Action().numbers;
    if (a.IsOneOf(0, {"by-layer", "by-block"})) {
        numbers.push_back(a.Word(0) == "by-layer" ? kColourByLayer : kColourByBlock);
    } else if (!a.Number(0)) {
        return false;
    }
    // The linetype goes into word and not into numbers, so the weight follows the colour directly.
    a.Action().word = a.Word(1);
    if (a.IsOneOf(2, {"by-layer", "by-block", "default"})) {
        numbers.push_back(a.Word(2) == "by-layer"   ? kLineweightByLayer
                          : a.Word(2) == "by-block" ? kLineweightByBlock
                                                    : kLineweightDefault);
    } else if (!a.Number(2)) {
        return false;
    }
    return a.Number(3);
}

// The layer dialog's steps: a name's action, "tap ROW CELL", and "cancel" at the end.
bool LayerDialogArguments(CScriptArguments& a) {
    for (size_t i = 0; i < a.Size(); ++i) {
        if (a.Word(i) == "cancel") {
            // Steps after "cancel" would never run, because AnswerLayerDialog returns there; a
            // script that has them is refused.
            if (i + 1 != a.Size()) return a.Fail("cancel ends the layer dialog's steps");
            a.Action().fields.emplace_back("cancel", "");
        } else if (a.Word(i) == "tap") {
            // Needs two more words. With "tap 2" at the end of the line i + 2 equals the size and
            // the step is refused.
            if (i + 2 >= a.Size()) return a.Fail("tap takes a row and a cell");
            const std::optional<int> row = a.WholeAt(i + 1);
            if (!row || *row < 1) return a.Fail("a row is a whole number from 1");
            if (!LayerCellNamed(a.Word(i + 2)))
                return a.Fail("'" + a.Word(i + 2) + "' is not colour, off, lock, current or delete");
            // The row and the cell are joined into one value to fit the pair; AnswerLayerDialog
            // splits them at the first blank.
            a.Action().fields.emplace_back("tap", a.Word(i + 1) + " " + a.Word(i + 2));
            i += 2;
        } else if (a.IsOneOf(i, {"new", "rename", "select", "colour", "off", "lock", "current",
                                 "delete"})) {
            if (i + 1 >= a.Size()) return a.Fail(a.Word(i) + " takes a layer's name");
            a.Action().fields.emplace_back(a.Word(i), a.Word(i + 1));
            ++i;
        } else {
            return a.Fail("'" + a.Word(i) +
                          "' is not new, rename, select, colour, off, lock, current, delete, tap "
                          "or cancel");
        }
    }
    return true;
}

// A layer's name, colour, linetype and weight, then its state words.
bool LayerCheckArguments(CScriptArguments& a) {
    if (!a.Expect(4, 6, "a layer's name, colour, linetype, weight and on | off, unlocked | locked"))
        return false;
    a.Action().word = a.Word(0);
    if (!a.Whole(1)) return false;
    // Stored as the first half of a pair, where CheckLayer looks for it, since word holds the
    // layer's name.
    a.Action().fields.emplace_back(a.Word(2), "");
    if (a.IsOneOf(3, {"default"})) {
        a.Action().numbers.push_back(kLineweightDefault);
    } else if (!a.Number(3)) {
        return false;
    }
    // Starts as on and unlocked, so leaving the state words out expects exactly that; "on" and
    // "unlocked" only spell it out.
    uint8_t flags = 0;
    for (size_t i = 4; i < a.Size(); ++i) {
        if (!a.IsOneOf(i, {"on", "off", "unlocked", "locked"}))
            return a.Fail("'" + a.Word(i) + "' is not on, off, unlocked or locked");
        if (a.Word(i) == "off") flags |= CLayer::flagOff;
        if (a.Word(i) == "locked") flags |= CLayer::flagLocked;
    }
    // Pushed even when 0, so that colour, weight and flags are always all compared.
    a.Action().numbers.push_back(flags);
    return true;
}

bool ReferenceCheckArguments(CScriptArguments& a) {
    if (a.Size() < 2 || a.Size() > 7) {
        return a.Fail("expected an entity's number, a block name and up to five values");
    }
    // Must come before the values, because CheckReference takes numbers[0] as the entity and
    // compares the rest.
    if (!a.Count(0)) return false;
    a.Action().word = a.Word(1);
    return a.NumbersFrom(2);
}

bool TableCheckArguments(CScriptArguments& a) {
    if (a.Size() < 1) return a.Fail("expected blocks, layers, linetypes or styles and the names");
    if (!a.Choice(0, {"blocks", "layers", "linetypes", "styles"})) return false;
    // The names follow the table's word and may be missing altogether, which expects an empty
    // table.
    for (size_t i = 1; i < a.Size(); ++i) a.Action().fields.emplace_back("name", a.Word(i));
    return true;
}

// A check of one word, what it is named in the refusal.
bool OneWord(CScriptArguments& a, const char* what) {
    if (!a.Expect(1, 1, what)) return false;
    a.Action().word = a.Word(0);
    return true;
}

bool EntityCheckArguments(CScriptArguments& a) {
    if (a.Size() < 2) return a.Fail("expected an entity's number, its type and its values");
    if (!a.Count(0)) return false;
    // These are the words that EntityValues compares its type with; a type added there has to be
    // added here before a script can check it.
    if (!a.IsOneOf(1, {"line", "arc", "circle", "ellipse", "text", "block", "solid", "trace",
                       "polyline"})) {
        return a.Fail("'" + a.Word(1) +
                      "' is not line, arc, circle, ellipse, text, block, solid, trace or polyline");
    }
    a.Action().word = a.Word(1);
    if (a.Word(1) != "polyline") return a.NumbersFrom(2);
    // The closed flag is written as a word and compared as 1 or 0.
    if (a.Size() < 3 || !a.IsOneOf(2, {"closed", "open"}))
        return a.Fail("expected closed or open after polyline");
    // Takes its place among the numbers right after the entity's own, where EntityValues puts the
    // closed flag.
    a.Action().numbers.push_back(a.Word(2) == "closed" ? 1.0 : 0.0);
    // The count is tested only now because it differs by type; the number of segments may be left
    // out.
    return a.Expect(3, 4, "closed or open and the number of segments") && a.NumbersFrom(3);
}

bool SegmentCheckArguments(CScriptArguments& a) {
    if (a.Size() < 3)
        return a.Fail("expected a polyline's number, a segment's number and line or arc");
    if (!a.Count(0) || !a.Count(1)) return false;
    if (!a.IsOneOf(2, {"line", "arc"})) return a.Fail("'" + a.Word(2) + "' is not line or arc");
    a.Action().word = a.Word(2);
    // Ten words are the two numbers, the kind and the seven values SegmentValues gives. Fewer
    // values compare only the first ones.
    return a.Expect(3, 10, "at most the two ends, two widths and the bulge") && a.NumbersFrom(3);
}

bool UndoLevelsArguments(CScriptArguments& a) {
    if (!a.Expect(1, 2, "the undo levels and the megabytes") || !a.Count(0)) return false;
    // Count has pushed the value when this is reached, since a failure returned above. It is
    // tested before the second number is read, so the reason names the first mistake.
    if (a.Action().numbers[0] < 1 || a.Action().numbers[0] > double(CUndoJournal::kMaxLevels))
        return a.Fail("the undo levels are 1 to " + std::to_string(CUndoJournal::kMaxLevels));
    // Without a second number SetUndoLevels keeps the megabytes the journal has.
    if (a.Size() < 2) return true;
    if (!a.Count(1)) return false;
    if (a.Action().numbers[1] < 1 || a.Action().numbers[1] > kMaxUndoMegabytes)
        return a.Fail("the undo megabytes are 1 to " + std::to_string(kMaxUndoMegabytes));
    return true;
}

bool UndoCheckArguments(CScriptArguments& a) {
    return a.Expect(2, 2, "the steps to undo and to redo") && a.Count(0) && a.Count(1);
}

bool CountCheckArguments(CScriptArguments& a) {
    return a.Expect(1, 1, "a number of entities") && a.Count(0);
}

bool PixelCheckArguments(CScriptArguments& a) {
    // The colour goes into the action's own field, so numbers holds just the pixel. Count refuses
    // negative coordinates, which CheckPixel relies on.
    return a.Expect(3, 3, "a pixel and a colour #RRGGBB") && a.Count(0) && a.Count(1) &&
           a.Colour(2, "a colour #RRGGBB");
}

bool SymbolDialogArguments(CScriptArguments& a) {
    if (a.Size() % 2 != 0) return a.Fail("expected pairs of a field and its value");
    for (size_t i = 0; i < a.Size(); i += 2) {
        if (!a.IsOneOf(i, {"catalogue", "library", "select", "name", "rename", "delete", "press"})) {
            return a.Fail("'" + a.Word(i) +
                          "' is not catalogue, library, select, name, rename, delete or press");
        }
        // "press" is the only field whose value can be judged here; symbols, libraries and names
        // depend on what the dialog lists when it opens.
        if (a.Word(i) == "press" && !a.IsOneOf(i + 1, {"ok", "cancel"}))
            return a.Fail("press takes ok or cancel");
        a.Action().fields.emplace_back(a.Word(i), a.Word(i + 1));
    }
    return true;
}

bool SameFileArguments(CScriptArguments& a) {
    if (!a.Expect(2, 2, "two file names")) return false;
    a.Action().word = a.Word(0);
    // The second file travels in the pair's value; CheckSameFile reads just that half, so "other"
    // is only a label.
    a.Action().fields.emplace_back("other", a.Word(1));
    return true;
}

bool FileCheckArguments(CScriptArguments& a) {
    if (a.Size() != 2 || !a.IsOneOf(1, {"yes", "no"})) {
        return a.Fail("expected a file name and yes or no");
    }
    a.Action().word = a.Word(0);
    a.Action().fields.emplace_back("exists", a.Word(1));
    return true;
}

bool SwitchCheckArguments(CScriptArguments& a) {
    if (!a.Expect(2, 2, "a switch and on or off") ||
        !a.IsOneOf(0, {"grid", "snap", "object-snap", "intersection-snap"}))
        return a.Fail("expected grid, snap, object-snap or intersection-snap and on or off");
    // The switch goes into the pair's first half, because the Choice on the next line sets word to
    // "on" or "off".
    a.Action().fields.emplace_back(a.Word(0), "");
    return a.Choice(1, {"on", "off"});
}

bool ModifiedCheckArguments(CScriptArguments& a) {
    if (a.Size() != 1 || !a.IsOneOf(0, {"yes", "no"})) {
        return a.Fail("expected yes or no");
    }
    a.Action().word = a.Word(0);
    return true;
}

using R = CScriptRunner;

}  // namespace

// The table has static storage because much refers to it for the whole run: each action's row
// pointer, the keys and values of RowsByWords, and the span returned here. A "-pixel" row shares
// the reader and step of its plain form; its name alone makes the coordinates pixels.
std::span<const CScriptRow> ScriptRows() {
    // Each row as docs/script.md's action table writes it, which a test holds to this table.
    static constexpr CScriptRow kRows[] = {
        {"new", Nothing, &R::New},
        {"open FILE", FileName, &R::Open},
        {"save", Nothing, &R::Save},
        {"save-as FILE [drawing | dxf | bitmap | png | pdf | svg]", SaveAsArguments, &R::SaveAs},
        {"command NAME | ID", CommandArguments, &R::Command},
        {"tap X Y", Point, &R::Tap},
        {"tap-pixel PX PY", Point, &R::Tap},
        {"move X Y", Point, &R::Move},
        {"move-pixel PX PY", Point, &R::Move},
        {"drag X1 Y1 X2 Y2", TwoPoints, &R::Drag},
        {"drag-pixel PX1 PY1 PX2 PY2", TwoPoints, &R::Drag},
        {"stroke X1 Y1 X2 Y2 [X Y]...", StrokePoints, &R::Stroke},
        {"key enter | space | escape | left | right | up | down",
         [](CScriptArguments& a) {
             // The lambdas in this table capture nothing, so they convert to the plain function
             // pointer that a row holds.
             return a.Expect(1, 1, "a key") &&
                    a.Choice(0, {"enter", "space", "escape", "left", "right", "up", "down"});
         },
         &R::Key},
        {"button default | dialog | stop",
         [](CScriptArguments& a) {
             return a.Expect(1, 1, "a prompt bar button") &&
                    a.Choice(0, {"default", "dialog", "stop"});
         },
         &R::Button},
        {"type F [S] [absolute | relative | polar | by-point]", TypeArguments,
         &R::AnswerCoordinateDialog},
        {"dialog on-screen | cancel",
         [](CScriptArguments& a) {
             return a.Expect(1, 1, "on-screen or cancel") && a.Choice(0, {"on-screen", "cancel"});
         },
         &R::AnswerDialog},
        {"text-dialog TEXT [FIELD VALUE]...", TextArguments, &R::AnswerDefineText},
        {"block-dialog [FIELD VALUE]...", BlockDialogArguments, &R::AnswerSelectBlock},
        {"symbol-dialog [FIELD VALUE]...", SymbolDialogArguments, &R::AnswerSymbolDialog},
        {"bitmap-options W H [black | white]", BitmapArguments, &R::AnswerBitmapOptions},
        {"line-style-dialog [FIELD VALUE]...", LineStyleArguments, &R::AnswerLineStyle},
        {"chamfer-options D1 D2 [trim | no-trim]", ChamferArguments, &R::AnswerChamferOptions},
        {"donut-options DI DO", DonutArguments, &R::AnswerDonutOptions},
        {"settings-dialog [FIELD VALUE]...", SettingsDialogArguments, &R::AnswerSettingsDialog},
        {"style-dialog [STEP]...", StyleDialogArguments, &R::AnswerStyleDialog},
        {"rectangle-options W simple | chamfer D1 D2 | fillet R", RectangleArguments,
         &R::AnswerRectangleOptions},
        {"polyline-options [start W] [end W] [kind line | tangent | center]",
         PolylineOptionsArguments, &R::AnswerPolylineOptions},
        {"close-polyline [start W] [end W] [kind line | tangent | center]", PolylineOptionsArguments,
         &R::AnswerClosePolyline},
        {"layer-dialog [STEP]... [cancel]", LayerDialogArguments, &R::AnswerLayerDialog},
        {"page-options [OPTION]...", PrintOptionsArguments, &R::AnswerPrintOptions},
        {"palette NAME | ID | back", PaletteArguments, &R::AnswerPalette},
        {"file-choice FILE [drawing | dxf | bitmap]", SaveAsArguments, &R::AnswerFileChoice},
        {"answer yes | no | ok | cancel | retry",
         [](CScriptArguments& a) {
             return a.Expect(1, 1, "an answer") &&
                    a.Choice(0, {"yes", "no", "ok", "cancel", "retry"});
         },
         &R::AnswerMessage},
        {"undo-levels N [MEGABYTES]", UndoLevelsArguments, &R::SetUndoLevels},
        {"autosave", [](CScriptArguments& a) { return a.Expect(0, 0, "nothing"); }, &R::Autosave},
        {"recovery recover N | discard N | later",
         [](CScriptArguments& a) {
             if (!a.Expect(1, 2, "recover N, discard N or later")) return false;
             // One word can only be "later", so "recover" without a number is refused by this
             // Choice.
             if (a.Size() == 1) return a.Choice(0, {"later"});
             // The number is any from 0 here; whether the dialog has such a line is known only
             // when it opens.
             return a.Choice(0, {"recover", "discard"}) && a.Count(1);
         },
         &R::AnswerRecovery},
        {"wheel X Y N", PointAndNotches, &R::Wheel},
        {"wheel-pixel PX PY N", PointAndNotches, &R::Wheel},
        {"pan DX DY",
         [](CScriptArguments& a) {
             return a.Expect(2, 2, "the pixels to pan by") && a.Whole(0) && a.Whole(1);
         },
         &R::Pan},
        {"pinch X Y S", PointAndScale, &R::Pinch},
        {"pinch-pixel PX PY S", PointAndScale, &R::Pinch},
        {"scroll horizontal | vertical line-back | line-forward | page-back | page-forward",
         ScrollArguments, &R::ScrollBar},
        {"check entities N", CountCheckArguments, &R::CheckEntities},
        {"check selected N", CountCheckArguments, &R::CheckSelected},
        {"check entity I TYPE V...", EntityCheckArguments, &R::CheckEntity},
        {"check segment I K line | arc V...", SegmentCheckArguments, &R::CheckSegment},
        {"check reference I NAME [X Y SX SY ROTATION]", ReferenceCheckArguments,
         &R::CheckReference},
        {"check table blocks | layers | linetypes | styles [NAME]...", TableCheckArguments,
         &R::CheckTable},
        {"check prompt \"TEXT\"", [](CScriptArguments& a) { return OneWord(a, "the prompt in quotes"); },
         &R::CheckPrompt},
        {"check block NAME N",
         [](CScriptArguments& a) {
             // The count is the second word but the first number stored, so CheckBlock finds it at
             // index 0.
             if (!a.Expect(2, 2, "a block name and a number of entities") || !a.Count(1))
                 return false;
             a.Action().word = a.Word(0);
             return true;
         },
         &R::CheckBlock},
        {"check pixel PX PY #RRGGBB", PixelCheckArguments, &R::CheckPixel},
        {"check view X Y W H",
         [](CScriptArguments& a) {
             return a.Expect(4, 4, "the view window's origin and size") && a.NumbersFrom(0);
         },
         &R::CheckView},
        {"check base X Y",
         [](CScriptArguments& a) {
             return a.Expect(2, 2, "the insertion base point") && a.NumbersFrom(0);
         },
         &R::CheckBase},
        {"check switch grid | snap | object-snap | intersection-snap on | off",
         SwitchCheckArguments, &R::CheckSwitch},
        {"check modified yes | no", ModifiedCheckArguments, &R::CheckModified},
        {"check recovery N", [](CScriptArguments& a) { return a.Expect(1, 1, "a count") && a.Count(0); },
         &R::CheckRecovery},
        {"check undo N M", UndoCheckArguments, &R::CheckUndo},
        {"check undo-limits N MEGABYTES",
         [](CScriptArguments& a) {
             return a.Expect(2, 2, "the undo levels and megabytes") && a.Count(0) && a.Count(1);
         },
         &R::CheckUndoLimits},
        {"check properties COLOUR LINETYPE WEIGHT SCALE", PropertiesCheckArguments,
         &R::CheckProperties},
        {"check linetype NAME", [](CScriptArguments& a) { return OneWord(a, "a linetype's name"); },
         &R::CheckLinetype},
        {"check layer NAME COLOUR LINETYPE WEIGHT [on | off] [unlocked | locked]",
         LayerCheckArguments, &R::CheckLayer},
        {"check current-layer NAME", [](CScriptArguments& a) { return OneWord(a, "a layer's name"); },
         &R::CheckCurrentLayer},
        {"check file FILE yes | no", FileCheckArguments, &R::CheckFile},
        {"check same-file FILE1 FILE2", SameFileArguments, &R::CheckSameFile},
        {"check settings X1 Y1 X2 Y2 GRID SNAP G S O",
         [](CScriptArguments& a) {
             // From one to nine values, of which CheckSettings compares as many as are written.
             return a.Expect(1, 9, "the limits, the steps and the switches") && a.NumbersFrom(0);
         },
         &R::CheckSettings},
        {"check background black | white",
         [](CScriptArguments& a) {
             return a.Expect(1, 1, "black or white") && a.Choice(0, {"black", "white"});
         },
         &R::CheckBackground},
        {"check style NAME FONT [H W OBLIQUE U B]", StyleCheckArguments, &R::CheckStyle},
        {"check current-style NAME",
         [](CScriptArguments& a) {
             if (!a.Expect(1, 1, "a style's name")) return false;
             a.Action().word = a.Word(0);
             return true;
         },
         &R::CheckCurrentStyle},
    };
    return kRows;
}

// Gives 0 when the whole script ran and every check held, and 1 for each kind of failure, always
// with one message on err. The script is read and the view made before the runner exists, so an
// early failure leaves the application unstarted.
int RunScriptFile(const fs::path& file, int width, int height, std::ostream& err,
                  IVectorOutput* vectors) {
    std::string text;
    try {
        // The limit is one byte above what a script may have, so that a longer file shows itself
        // as too long instead of being cut to a script of the allowed size.
        const std::vector<uint8_t> bytes = ReadFileBytes(file, kMaxScriptBytes + 1);
        if (bytes.size() > kMaxScriptBytes) {
            err << kConsolePrefix << file.string() << ": the script is longer than 16 MiB\n";
            return 1;
        }
        text.assign(bytes.begin(), bytes.end());
    } catch (const CFileException& e) {
        err << kConsolePrefix << "cannot open " << file.string() << ": "
            << FileFailureCause(e, CFileFailure::Operation::open) << "\n";
        return 1;
    }
    std::string error;
    std::optional<CScript> script = ReadScript(text, error);
    if (!script) {
        // ReadScript's error begins with the number of the line, so the output reads as the file,
        // the line and the reason, in the same form as a failure during the run.
        err << kConsolePrefix << file.string() << ":" << error << "\n";
        return 1;
    }
    // A view the program cannot make (past the bound of kMaxSurfaceBytes, or more than the
    // memory holds) is refused before the script starts.
    std::optional<CSurface> surface = CSurface::Create(width, height, PixelFormat::rgb32);
    if (!surface) {
        err << kConsolePrefix << "a view of " << width << " x " << height
            << " pixels needs more memory than the program allows\n";
        return 1;
    }
    // Script and surface are moved into the runner; neither optional may be used after this. The
    // vectors pointer is only passed on to the application's host.
    CScriptRunner runner(std::move(*script), std::move(*surface), vectors);
    if (const std::optional<CFailure> failure = runner.Run()) {
        err << kConsolePrefix << file.string() << ":" << failure->line << ": " << failure->what
            << "\n";
        return 1;
    }
    return 0;
}
