// Undo and redo over many steps of random command sequences restore the drawing exactly: the
// bytes saved after each undo equal those saved before the step, and after each redo those
// saved after it.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>

#include "tests/app/script_test.h"

namespace {

// Builds a script of random steps, each one command run or one dialog's OK that changes the
// drawing, with the drawing saved before each step and "check undo" after it, so that a step
// that records nothing, or more than one step, stops the script where it happened.
class CReplayScript {
public:
    CReplayScript(unsigned seed, size_t levels) : m_random(seed), m_levels(levels) {}

    std::string Build(size_t steps) {
        m_text = "undo-levels " + std::to_string(m_levels) + "\n";
        while (m_steps < steps) {
            switch (Pick(4)) {
                case 0:
                case 1: Draw(); break;
                case 2: DrawAndModify(); break;
                default: Dialog(); break;
            }
        }
        m_text += "save-as b" + std::to_string(m_steps) + ".NorvoDWG\n";
        const size_t back = std::min(m_steps, m_levels);
        for (size_t i = m_steps; i-- > m_steps - back;) {
            m_text += "command undo\nsave-as u" + std::to_string(i) + ".NorvoDWG\n";
            m_text += "check same-file b" + std::to_string(i) + ".NorvoDWG u" +
                      std::to_string(i) + ".NorvoDWG\n";
        }
        m_text += "check undo 0 " + std::to_string(back) + "\n";
        for (size_t i = m_steps - back; i < m_steps; ++i) {
            m_text += "command redo\nsave-as r" + std::to_string(i) + ".NorvoDWG\n";
            m_text += "check same-file b" + std::to_string(i + 1) + ".NorvoDWG r" +
                      std::to_string(i) + ".NorvoDWG\n";
        }
        return m_text;
    }

private:
    size_t Pick(size_t n) { return std::uniform_int_distribution<size_t>(0, n - 1)(m_random); }
    // A point on the grid snap's 2.5 steps, away from the sheet's edges.
    std::string Point() {
        return std::to_string(10 + 5 * Pick(30)) + " " + std::to_string(10 + 5 * Pick(50));
    }
    void Step(const std::string& text) {
        m_text += "save-as b" + std::to_string(m_steps) + ".NorvoDWG\n" + text;
        ++m_steps;
        m_text += "check undo " + std::to_string(std::min(m_steps, m_levels)) + " 0\n";
    }

    void Draw() {
        const std::string a = Point();
        switch (Pick(7)) {
            case 0: Step("command line\ntap " + a + "\ntap " + Point() + "\nbutton stop\n"); break;
            case 1: Step("command circle-radius\ntap " + a + "\ntap " + Point() + "\nbutton stop\n"); break;
            case 2: Step("command rectangle\ntap " + a + "\ntap " + Point() + "\nbutton stop\n"); break;
            case 3:
                Step("command polyline\ntap " + a + "\ntap " + Point() + "\ntap " + Point() +
                     "\nbutton default\n");
                break;
            case 4: Step("donut-options 2 6\ncommand donut\ntap " + a + "\nbutton stop\n"); break;
            case 5:
                Step("text-dialog T" + std::to_string(m_steps) +
                     " height 5 rotation 0\ncommand text\ntap " + a + "\nbutton stop\n");
                break;
            default:
                Step("command solid\ntap " + a + "\ntap " + Point() + "\ntap " + Point() + "\ntap " +
                     Point() + "\nbutton stop\n");
                break;
        }
    }

    // A line drawn where nothing else can lie (the pick point is its own), then a modify
    // command on it.
    void DrawAndModify() {
        const std::string y = std::to_string(290 - m_steps % 3);
        const std::string pick = "tap 207 " + y + "\nbutton default\n";
        Step("command line\ntap 205 " + y + "\ntap 209 " + y + "\nbutton stop\n");
        switch (Pick(8)) {
            case 0: Step("command erase\n" + pick); break;
            case 1: Step("command move\n" + pick + "tap 100 100\ntap 20 95\n"); break;
            case 2: Step("command copy\n" + pick + "tap 150 100\ntap 20 90\nbutton stop\n"); break;
            case 3: Step("answer no\ncommand rotate\n" + pick + "tap 207 " + y + "\ntap 207 200\n"); break;
            case 4: Step("command scale\n" + pick + "tap 207 " + y + "\ntap 210 " + y + "\n"); break;
            case 5: Step("answer no\ncommand mirror\n" + pick + "tap 0 200\ntap 200 200\n"); break;
            case 6: Step("command send-to-back\n" + pick); break;
            default: Step("command bring-to-front\n" + pick); break;
        }
    }

    void Dialog() {
        const std::string n = std::to_string(m_steps);
        switch (Pick(4)) {
            case 0:
                Step("settings-dialog grid " + std::to_string(1 + m_steps % 97) +
                     "\ncommand drawing-settings\n");
                break;
            case 1: Step("layer-dialog new L" + n + " current L" + n + "\ncommand layers\n"); break;
            case 2: Step("style-dialog name S" + n + " new\ncommand text-styles\n"); break;
            default:
                Step("line-style-dialog colour " + std::to_string(1 + m_steps % 250) +
                     "\ncommand line-type\n");
                break;
        }
    }

    std::mt19937 m_random;
    size_t m_levels;
    size_t m_steps = 0;
    std::string m_text;
};

using UndoReplay = CScriptTest;

TEST_F(UndoReplay, UndoAndRedoOfRandomSequencesRestoreTheSavedBytes) {
    // More steps than levels: the oldest go, and the last hundred come back exactly.
    struct Case {
        unsigned seed;
        size_t levels;
        size_t steps;
    };
    for (const Case& c : {Case{1, 100, 110}, Case{2, 100, 60}, Case{3, 1, 12}, Case{4, 5, 30}}) {
        std::string err;
        const std::string script = CReplayScript(c.seed, c.levels).Build(c.steps);
        EXPECT_EQ(Run(script, err), 0) << "seed " << c.seed << "\n" << err;
    }
}

}  // namespace
