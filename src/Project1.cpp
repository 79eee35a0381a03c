// Start-up: the application object, its title, the program's windows, and the event loop until the
// main window closes.

#include "vcl/Forms.h"
#include "windows/Unit1.h"

using namespace vcl;

int main() {
    Application->Initialize();
    Application->SetTitle("Смехотвор"_ansi);
    Application->CreateForm(Form1);
    return Application->Run();
}
