#include <QApplication>
#include <QSessionManager>
#include <QStandardPaths>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <thread>
#include <utility>

#include <malloc.h>
#include <unistd.h>

#include "app/PlenkApp.h"
#include "core/ClsMain.h"
#include "platform/system/CloseSignals.h"
#include "platform/ui/RuntimeError.h"
#include "platform/ui/TextQuery.h"
#include "shared/DataForm.h"
#include "shared/ProgramFolder.h"
#include "windows/Main.h"

// Xlib last: its macros clash with Qt names.
#include <X11/Xlib.h>

namespace {

// The program places its own windows, which only X11 (or XWayland) allows.
// A variable the user set stays as set.
void preferX11() {
    if (std::getenv("DISPLAY")) setenv("QT_QPA_PLATFORM", "xcb", 0);
    // Qt's shared-memory window buffers wait for the X server before every
    // paint; the visualisation repaints 40 times a second, and its small area
    // costs less sent as a plain copy (a third less CPU while playing, and a
    // paused player wakes a third as often).
    setenv("QT_XCB_NO_MITSHM", "1", 0);
}

// Every video starts threads of its own (the media engine's decoders and
// output, the GL rasteriser's workers).  The C library would give each new
// thread a heap of its own that keeps what was freed in it, 10-35 MB a video
// never used again; in the one heap the next video takes it up.
void shareOneHeap() {
    mallopt(M_ARENA_MAX, 1);
}

// Once the X server has gone (a logout without a session manager, a killed
// server) no close runs: Qt's X11 plugin calls exit(1) from the event loop,
// and a video's engine, on an X connection of its own, meets the end on a
// thread of its own, where Xlib would call exit(1) too.  What the close saves
// is saved once, on the thread that loaded it, and the program ends there at
// once: the static destructors that exit would run race with the engine's
// threads.  The program's own ends leave through _Exit, never here.
std::atomic<PlenkApp*> savedAtExit = nullptr;
std::thread::id loadedOn;

[[noreturn]] void saveAndEnd(PlenkApp& app) {
    if (savedAtExit.exchange(nullptr))
        ui::dispatchEvent("exit", [&app] { app.form<Main>().controller().saveWithoutClose(); });
    app.endProcess(1);
}

void saveAtExit() {
    PlenkApp* app = savedAtExit;
    if (app && std::this_thread::get_id() == loadedOn) saveAndEnd(*app);
}

// Xlib's default would end the program from whichever thread met the broken
// connection.  Any other thread than the loading one waits here for that
// thread's end, which it asks for in case that thread's own connection stands.
int onXServerGone(Display*) {
    std::fputs("plenk-player: the connection to the X server broke\n", stderr);
    if (std::this_thread::get_id() == loadedOn) {
        saveAtExit();
        std::exit(1);
    }
    if (PlenkApp* app = savedAtExit)
        QMetaObject::invokeMethod(
            qApp, [app] { saveAndEnd(*app); }, Qt::QueuedConnection);
    for (;;)
        pause();
}

void saveAtExitFrom(PlenkApp& app) {
    savedAtExit = &app;
    loadedOn = std::this_thread::get_id();
    std::atexit(saveAtExit);
    XSetIOErrorHandler(onXServerGone);
}

}  // namespace

int main(int argc, char** argv) {
    shareOneHeap();
    sys::CloseSignals::hold();
    preferX11();
    QApplication qt(argc, argv);
    QApplication::setApplicationName("plenk-player");
    QApplication::setQuitOnLastWindowClosed(false);

    PlenkApp::Setup setup;
    setup.programFolder = shared::resolveProgramFolder(
        QApplication::applicationDirPath(),
        QStandardPaths::writableLocation(QStandardPaths::AppDataLocation));
    setup.settingsFolder = QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
    setup.executable = QApplication::applicationFilePath();
    setup.desktop = {QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation),
                     QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)};
    if (argc > 1) setup.commandLine = QString::fromLocal8Bit(argv[1]);
    // The desktop's shutdown, a closed terminal and Ctrl+C close the program
    // as its close button does, once start-up has loaded what the close
    // saves; a message box the command line's file brings up waits for none.
    std::unique_ptr<sys::CloseSignals> closeSignals;
    PlenkApp* loading = nullptr;
    setup.loaded = [&closeSignals, &loading] {
        closeSignals->listen();
        saveAtExitFrom(*loading);
    };

    PlenkApp app(std::make_unique<ui::LiveClock>(), std::make_unique<ui::QtDialogs>(), setup);
    loading = &app;
    closeSignals = std::make_unique<sys::CloseSignals>(
        [&app] { app.form<Main>().Unload(ui::Form::vbAppTaskManager); }, false);
    // Only tests on a real display set the variable that opens this.
    const auto query = ui::TextQuery::fromEnvironment(app);
    Main& main = app.form<Main>();
    // In mini mode the settings load has shown the mini window in its place.
    if (app.form<DataForm>().MiniMode.Caption() != "True") main.Show();
    // Logging out closes the program as the desktop's close does, saving everything.
    QObject::connect(&qt, &QGuiApplication::commitDataRequest,
                     [&main] { main.Unload(ui::Form::vbAppWindows); });
    const int code = QApplication::exec();
    savedAtExit = nullptr;
    return code;
}
