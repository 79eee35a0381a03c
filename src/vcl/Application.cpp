#include "Forms.h"
#include "qt/FormWindow.h"
#include "qt/ModalWindow.h"
#include "qt/QtConversions.h"
#include "vcl/core/Exceptions.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QMessageBox>
#include <QTranslator>
#include <csignal>
#include <cstdlib>
#include <malloc.h>

namespace vcl {

namespace {

TApplication theApplication;

// The program takes nothing from its command line; Qt is given only the program's name.
int qtArgc = 1;
char qtProgramName[] = "smekhotvor";
char* qtArgv[] = {qtProgramName, nullptr};

// Created by Initialize when no one else made one, and ended by Run once the loop is over, while
// Qt's own globals still stand.
QApplication* ownedQtApplication = nullptr;

class TMessageBoxDisplay : public TErrorDisplay {
public:
    void ShowMessage(const AnsiString& caption, const AnsiString& text) override {
        Show(QMessageBox::Critical, caption, text);
    }
    void ShowInformation(const AnsiString& caption, const AnsiString& text) override {
        Show(QMessageBox::Information, caption, text);
    }

private:
    static void Show(QMessageBox::Icon icon, const AnsiString& caption, const AnsiString& text) {
        QMessageBox box(icon, qt::ToQString(caption), qt::ToQString(text), QMessageBox::Ok,
                        qt::ModalParent());
        box.setWindowModality(Qt::ApplicationModal);
        qt::ExecModal(box);
    }
};

TMessageBoxDisplay& MessageBoxDisplay() {
    static TMessageBoxDisplay messageBox;
    return messageBox;
}

} // namespace

TApplication* const Application = &theApplication;

TApplication::TApplication() = default;

TApplication::~TApplication() = default;

void TApplication::Initialize() {
    // A file-size limit must fail the write that meets it, which the program reports, rather than
    // kill the program with the list unsaved.
    std::signal(SIGXFSZ, SIG_IGN);
    // Large blocks (a list's text, its copy for the screen, a file read in) come from the system
    // and go back to it when freed. Left to itself, the allocator keeps such blocks in its heap
    // once the first is freed, and the holes they leave there stay resident: a long session would
    // hold about twice the memory of the same list opened.
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
    if (QApplication::instance() != nullptr) {
        return;
    }
    // The windows are placed where they were designed and the cards stay on top; Wayland clients
    // can do neither, so X11 is preferred whenever the user has not chosen and X is there.
    if (std::getenv("QT_QPA_PLATFORM") == nullptr && std::getenv("DISPLAY") != nullptr) {
        setenv("QT_QPA_PLATFORM", "xcb;wayland", 0);
    }
    ownedQtApplication = new QApplication(qtArgc, qtArgv);
    QGuiApplication::setDesktopFileName(QStringLiteral("io.github.smekhotvor.smekhotvor"));
    QApplication::setQuitOnLastWindowClosed(false);
    // The file dialogs and message boxes speak the desktop's language where Qt has it.
    auto* translator = new QTranslator(ownedQtApplication);
    if (translator->load(QLocale(), QStringLiteral("qtbase"), QStringLiteral("_"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QApplication::installTranslator(translator);
    }
}

// The title names the program's windows and message boxes where they show it; it is not set as
// Qt's display name, which the window system would append to every window's own title.
void TApplication::SetTitle(const AnsiString& title) {
    title_ = title;
}

void TApplication::AdoptForm(std::unique_ptr<TForm> form) {
    if (mainForm_ == nullptr) {
        mainForm_ = form.get();
        QApplication::setWindowIcon(mainForm_->Window().windowIcon());
    } else {
        form->BelongTo(*mainForm_);
    }
    forms_.push_back(std::move(form));
}

int TApplication::Run() {
    if (mainForm_ != nullptr) {
        mainForm_->Show();
    }
    const int result = QApplication::exec();
    // Secondary forms first: they refer to the main form's window.
    while (!forms_.empty()) {
        forms_.pop_back();
    }
    mainForm_ = nullptr;
    delete std::exchange(ownedQtApplication, nullptr);
    return result;
}

// Ends the loop at once. Qt's own quit asks every window to close first and gives up when one
// refuses, and a secondary form refuses a close by hiding instead.
void TApplication::Terminate() {
    QApplication::exit(0);
}

void TApplication::HandleException() noexcept {
    try {
        const AnsiString message = MessageOfCurrentException();
        TErrorDisplay& display = errorDisplay_ != nullptr ? *errorDisplay_ : MessageBoxDisplay();
        display.ShowMessage(title_, ErrorDisplayText(message));
    } catch (...) {
        // Nothing is left to report with; the event loop goes on.
    }
}

} // namespace vcl

namespace vcl {

void TApplication::ShowInformation(const AnsiString& text) {
    TErrorDisplay& display = errorDisplay_ != nullptr ? *errorDisplay_ : MessageBoxDisplay();
    display.ShowInformation(title_, text);
}

} // namespace vcl
