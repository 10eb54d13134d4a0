// The real Qt front end with scripted prompts, dialogs, file choices, launcher and timers,
// in a folder of its own (profile, documents), for the GUI tests.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>

#include <QApplication>
#include <QTimer>
#include <QWidget>

#include "app/velmar_cad_app.h"
#include "gui/main_window.h"
#include "gui/qt_message_loop.h"
#include "platform/profile_store.h"
#include "platform/scripted_host.h"
#include "platform/scripted_prompts.h"
#include "tests/platform/temp_folder.h"

inline std::filesystem::path Example(const char* name) {
    return std::filesystem::path(NORVOCAD_SOURCE_DIR) / "examples" / name;
}

// Runs act on the first modal widget of kind W once the modal loop that show starts is
// running; show's result is returned.
template <class W, class Show>
auto WhileModal(std::function<void(W&)> act, Show show) {
    QTimer::singleShot(0, [act] {
        if (auto* modal = qobject_cast<W*>(QApplication::activeModalWidget())) {
            act(*modal);
        } else {
            ADD_FAILURE() << "no modal widget of the kind expected";
            if (QWidget* other = QApplication::activeModalWidget()) other->close();
        }
    });
    return show();
}

class CGuiTest : public testing::Test {
protected:
    // Starts the application on a window of the given class with drawing (empty: a new one).
    void Start(const std::filesystem::path& drawing = {}, bool highResolution = false) {
        m_app = std::make_unique<CVelmarCADApp>(CAppHost{
            m_prompts, *m_loop, m_timers, m_dialogs, m_files, m_launcher, m_profile, highResolution,
            std::filesystem::path(NORVOCAD_SOURCE_DIR) / "resources" / "help", Documents(),
            nullptr});
        m_window = std::make_unique<CMainWindow>(*m_loop, highResolution);
        m_window->SetViewAreaSize(highResolution ? QSize(480, 640) : QSize(240, 320));
        ASSERT_TRUE(m_app->InitInstance(drawing, *m_window));
        m_window->AttachFrame(m_app->Frame());
        m_window->show();
        QApplication::processEvents();
    }

    // Ends the application and starts over with a new loop and no boxes shown.
    void Restart(const std::filesystem::path& drawing = {}, bool highResolution = false) {
        m_window.reset();
        m_app.reset();
        m_loop = std::make_unique<CQtMessageLoop>();
        m_prompts = CScriptedPrompts();
        Start(drawing, highResolution);
    }

    // Posts the command and delivers what waits.
    void Command(unsigned id) {
        m_loop->PostCommand(id);
        m_loop->DeliverAll();
    }

    std::filesystem::path Documents() {
        const std::filesystem::path documents = m_folder.path() / "Documents";
        std::filesystem::create_directories(documents);
        return documents;
    }

    CTempFolder m_folder;
    std::unique_ptr<CQtMessageLoop> m_loop = std::make_unique<CQtMessageLoop>();
    CScriptedPrompts m_prompts;
    CScriptedTimers m_timers;
    CScriptedDialogs m_dialogs;
    CScriptedFileChooser m_files;
    CScriptedLauncher m_launcher;
    CProfileStore m_profile{m_folder.path() / "NorvoCAD.ini"};
    // The window goes before the application, whose view it shows; both before the loop.
    std::unique_ptr<CVelmarCADApp> m_app;
    std::unique_ptr<CMainWindow> m_window;
};
