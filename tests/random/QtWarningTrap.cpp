#include "QtWarningTrap.h"

#include <QString>
#include <QtGlobal>
#include <utility>

namespace {

std::vector<std::string> caught;
QtMessageHandler previous = nullptr;

// The offscreen platform has no window manager and says so whenever a window is raised or sized,
// and Qt's test input says when a widget of Qt's own dialogs leaves a click unaccepted; those
// notices are about the test's platform and input, not about the program.
bool IsPlatformNotice(const QString& message) {
    return message.startsWith(QStringLiteral("This plugin does not support ")) ||
           (message.startsWith(QStringLiteral("Mouse event \"")) &&
            message.endsWith(QStringLiteral("\" not accepted by receiving widget")));
}

void Catch(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (IsPlatformNotice(message)) {
        return;
    }
    if (type == QtWarningMsg || type == QtCriticalMsg || type == QtFatalMsg) {
        caught.push_back(message.toStdString());
    }
    if (previous != nullptr) {
        previous(type, context, message);
    }
}

} // namespace

TQtWarningTrap::TQtWarningTrap() {
    previous = qInstallMessageHandler(Catch);
}

TQtWarningTrap::~TQtWarningTrap() {
    qInstallMessageHandler(previous);
    previous = nullptr;
    caught.clear();
}

std::vector<std::string> TQtWarningTrap::Take() {
    return std::exchange(caught, {});
}
