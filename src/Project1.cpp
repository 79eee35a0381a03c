// Start-up: the program's pictures, the application object, its title, the program's windows, and
// the event loop until the main window closes.

#include "resources/Pictures.h"
#include "vcl/StartUp.h"
#include "windows/Unit1.h"
#include "windows/Unit2.h"
#include "windows/Unit3.h"

using namespace vcl;

int main() {
    RegisterPictures(resources::ProgramPictures());
    return RunProgram("Смехотвор"_ansi, [] {
        Application->CreateForm(Form1);
        Application->CreateForm(Form2);
        Application->CreateForm(Form3);
    });
}
