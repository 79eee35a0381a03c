// Start-up: the application object, its title, the program's windows, and the event loop until the
// main window closes.

#include "vcl/StartUp.h"
#include "windows/Unit1.h"
#include "windows/Unit2.h"
#include "windows/Unit3.h"

using namespace vcl;

int main() {
    return RunProgram("Смехотвор"_ansi, [] {
        Application->CreateForm(Form1);
        Application->CreateForm(Form2);
        Application->CreateForm(Form3);
    });
}
