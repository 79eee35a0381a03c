#include "StartUp.h"

#include "Forms.h"
#include "qt/DisplayProbe.h"
#include "qt/InstalledFonts.h"
#include "qt/QtConversions.h"
#include "qt/WaylandScale.h"
#include "vcl/core/Exceptions.h"

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace vcl {

namespace {

// Qt's accessibility bridge asks for the session bus. Where the environment names none, the D-Bus
// library would start one for the display (dbus-launch --autolaunch), which writes under $HOME and
// outlives the program; and with no bus there is no screen reader to reach anyway. The library is
// then given a bus that refuses at once. The library's own places for a bus are its variable and
// the user's bus socket in $XDG_RUNTIME_DIR; either one leaves everything as it is.
void StartNoSessionBus() {
    const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    if (address != nullptr && *address != '\0') {
        return;
    }
    if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); runtime != nullptr && *runtime) {
        struct stat bus {};
        if (::stat((std::string(runtime) + "/bus").c_str(), &bus) == 0 && S_ISSOCK(bus.st_mode) &&
            bus.st_uid == ::getuid()) {
            return;
        }
    }
    // Nobody can listen there: the path is a device.
    ::setenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/dev/null", 1);
}

// On a Wayland desktop whose screen is scaled, the desktop's X server would show the windows
// enlarged as pictures, their text blurred; as a Wayland client the program draws them at the
// screen's own scale. At scale 1, X keeps what Wayland gives no program: the windows where they
// were designed and the cards above every other window. A platform the user chose stands. X
// stays second choice, for a system without Qt's Wayland back end (a recommended package only).
void PreferWaylandOnAScaledScreen() {
    if (const char* chosen = std::getenv("QT_QPA_PLATFORM"); chosen != nullptr && *chosen) {
        return;
    }
    if (qt::LargestWaylandScale() > 1) {
        ::setenv("QT_QPA_PLATFORM", "wayland;xcb", 1);
    }
}

// The error stream speaks the user's locale, as the terminal that shows it does.
std::string ForTheErrorStream(const AnsiString& text) {
    return qt::ToQString(text).toLocal8Bit().toStdString();
}

} // namespace

int RunProgram(const AnsiString& title, const std::function<void()>& createForms) {
    StartNoSessionBus();
    PreferWaylandOnAScaledScreen();
    const std::string titleText = ForTheErrorStream(title);
    std::optional<qt::TDisplayProbe> display(std::in_place, titleText);
    if (!display->Problem().empty()) {
        std::fprintf(stderr, "%s cannot start: %s\n", titleText.c_str(),
                     display->Problem().c_str());
        return 1;
    }
    try {
        Application->Initialize();
        display.reset();
        if (const std::string fonts = qt::FontProblem(); !fonts.empty()) {
            std::fprintf(stderr, "%s cannot start: %s\n", titleText.c_str(), fonts.c_str());
            return 1;
        }
        Application->SetTitle(title);
        createForms();
    } catch (...) {
        std::fprintf(stderr, "%s cannot start: %s\n", titleText.c_str(),
                     ForTheErrorStream(MessageOfCurrentException()).c_str());
        return 1;
    }
    return Application->Run();
}

} // namespace vcl
