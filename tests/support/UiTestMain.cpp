#include "support/TestPictures.h"
#include "vcl/Forms.h"

#include <QApplication>
#include <gtest/gtest.h>

using namespace vcl::literals;

int main(int argc, char** argv) {
    // Offscreen unless a run asks for the X server it names (the long runs on a real desktop).
    if (qgetenv("SMEKHOTVOR_TESTS_ON_DISPLAY") != "1") {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    qputenv("QT_SCALE_FACTOR",
            qgetenv("QT_SCALE_FACTOR").isEmpty() ? "1" : qgetenv("QT_SCALE_FACTOR"));
    QApplication application(argc, argv);
    testing_support::RegisterTestPictures();
    vcl::Application->Initialize();
    vcl::Application->SetTitle(vcl::AnsiString("Смехотвор"_ansi));
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
